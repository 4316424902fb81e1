# The project configured as scripts/run.sh configures it, for running only (BUILD_TESTING off): no
# test, benchmark or fuzzing framework is looked for, so running needs none installed.
# Called by CTest: cmake -DSOURCE_DIR= -DWORK= -P this
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

file(REMOVE_RECURSE ${WORK})
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK} -G Ninja -DBUILD_TESTING=OFF)
file(STRINGS ${WORK}/CMakeCache.txt looked_for REGEX "^(GTest|GMock|benchmark)_DIR:")
if(looked_for OR EXISTS ${WORK}/CTestTestfile.cmake)
  message(FATAL_ERROR "configured without tests, the project still looks for test frameworks or adds tests: "
                      "a folder's tests/ belongs inside if(BUILD_TESTING)\n${looked_for}")
endif()
