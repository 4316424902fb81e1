# Fails unless libQuadrel.so exports exactly the library's functions, nothing more and nothing less.
# Called by CTest: cmake -DNM= -DLIBRARY= -P this
cmake_minimum_required(VERSION 3.25)

set(expected
    Translation Scaling RotationX RotationY RotationZ RotationV CenterRotateXY
    Calc2PiontLen pointToLine Sine Cosines SideLenCalcAngle CalcVector VectorDot VectorCross VectorAngle
    VectorRotateAngle ClacDualistic CalCrossPoint CalcLineArcInter
    CalaCenter3P CalaCenter2PR PPRCalcCenter LwpolylineToArc
    DecToBin DWordToFloat FloatToDWord)

execute_process(COMMAND ${NM} -D --defined-only --demangle ${LIBRARY}
                RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not list ${LIBRARY}: ${errors}")
endif()

set(exported "")
set(unexpected "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # "address type name(parameters)"; the address is absent for absolute symbols.
  if(NOT line MATCHES "^[0-9a-fA-F]* *([A-Za-z]) (.+)$")
    continue()
  endif()
  set(type "${CMAKE_MATCH_1}")
  set(symbol "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "\\(.*" "" name "${symbol}")
  if(type STREQUAL "T" AND name IN_LIST expected)
    list(APPEND exported ${name})
  else()
    list(APPEND unexpected "${type} ${symbol}")
  endif()
endforeach()

set(missing "")
foreach(name IN LISTS expected)
  if(NOT name IN_LIST exported)
    list(APPEND missing ${name})
  endif()
endforeach()
if(unexpected OR missing)
  list(JOIN unexpected "\n  " unexpected)
  list(JOIN missing " " missing)
  message(FATAL_ERROR "${LIBRARY} exports the wrong set of names.\nUnexpected:\n  ${unexpected}\n"
                      "Missing: ${missing}")
endif()
list(LENGTH exported count)
message("${LIBRARY}: the ${count} functions of the library and nothing else")
