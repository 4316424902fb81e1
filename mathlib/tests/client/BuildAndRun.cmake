# Builds the outside client with the system compiler against the built libQuadrel.so and runs it.
# Called by CTest: cmake -DCOMPILER= -DFLAGS= -DSOURCE= -DHEADER_DIR= -DLIBRARY_DIR= -DPROGRAM= -P this
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${COMPILER} ${FLAGS} -I${HEADER_DIR} ${SOURCE} -L${LIBRARY_DIR} -lQuadrel -o ${PROGRAM}
  RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not build against ${HEADER_DIR}/Quadrel.h and "
                      "${LIBRARY_DIR}/libQuadrel.so:\n${output}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${LIBRARY_DIR} ${PROGRAM}
  RESULT_VARIABLE ran OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} (linked to ${LIBRARY_DIR}/libQuadrel.so) failed: ${ran}")
endif()
