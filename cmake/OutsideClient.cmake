# Builds an outside client with the system compiler against a built shared library and runs it.
# Called by CTest (see draftlux_outside_client):
#   cmake -DCOMPILER= -DFLAGS= -DSOURCE= -DHEADER_DIR= -DLIBRARY= -DLIBRARY_DIR= -DPROGRAM= -DARGS= -P this
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${COMPILER} ${FLAGS} -I${HEADER_DIR} ${SOURCE} -L${LIBRARY_DIR} -l${LIBRARY} -o ${PROGRAM}
  RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not build against the headers in ${HEADER_DIR} and "
                      "${LIBRARY_DIR}/lib${LIBRARY}.so:\n${output}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${LIBRARY_DIR} ${PROGRAM} ${ARGS}
  RESULT_VARIABLE ran OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} (linked to ${LIBRARY_DIR}/lib${LIBRARY}.so) failed: ${ran}")
endif()
