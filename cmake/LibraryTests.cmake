# The tests every shared library of the tool set gets: its export table checked with nm, and an
# outside program built only with the library's public header and -l<library>.

# Fails unless `library` exports exactly the functions named after it, nothing more, nothing less.
function(draftlux_exports_test name library)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${library}> "-DEXPECTED=${ARGN}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)
endfunction()

# A program of an outside user: the system compiler, the folder `header_dir` of the public header
# and -l<library> only, nothing of this project's build. Built and run by CTest; arguments after
# `header_dir` go to the program. A sanitized library needs its runtime in the program too.
function(draftlux_outside_client name library source header_dir)
  set(flags -Wall -Wextra -Werror)
  if(DRAFTLUX_SANITIZE)
    list(APPEND flags -fsanitize=address,undefined)
  endif()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} "-DFLAGS=${flags}" -DSOURCE=${source}
                   -DHEADER_DIR=${header_dir} -DLIBRARY=${library} -DLIBRARY_DIR=$<TARGET_FILE_DIR:${library}>
                   -DPROGRAM=${CMAKE_CURRENT_BINARY_DIR}/${name} "-DARGS=${ARGN}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/OutsideClient.cmake)
endfunction()
