# Fails unless a shared library exports exactly the functions expected, nothing more and nothing less.
# Called by CTest (see draftlux_exports_test): cmake -DNM= -DLIBRARY= -DEXPECTED=name;name... -P this
cmake_minimum_required(VERSION 3.25)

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
  # GNU unique objects of the standard library's inline variables (unoptimised builds keep them)
  # are merged by the dynamic linker and belong to no interface of ours.
  if(type STREQUAL "u" AND name MATCHES "^std::")
    continue()
  endif()
  if(type STREQUAL "T" AND name IN_LIST EXPECTED)
    list(APPEND exported ${name})
  else()
    list(APPEND unexpected "${type} ${symbol}")
  endif()
endforeach()

set(missing "")
foreach(name IN LISTS EXPECTED)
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
message("${LIBRARY} exports the ${count} expected functions and nothing else")
