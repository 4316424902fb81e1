# The tool set installed into a fresh prefix and used from there, with no build folder on any path:
# the files where they belong, every public header compiling alone and nothing internal among them,
# an outside client built through find_package and through pkg-config and run, the installed
# draftlux and lumora-gallery run.
# Called by CTest: cmake -DBUILD_DIR= -DWORK= -DSOURCE_DIR= -DCOMPILER= -DFLAGS= -DLIBDIR= -DVERSION= -P this
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(file
    bin/draftlux bin/draftlux-window bin/lumora-gallery
    include/draftlux/gcodelib/Tracemill.h include/draftlux/mathlib/Quadrel.h include/draftlux/scenelib/Lumora.h
    include/draftlux/platform/vcl/AnsiString.h
    ${LIBDIR}/cmake/Draftlux/DraftluxConfig.cmake ${LIBDIR}/cmake/Draftlux/DraftluxConfigVersion.cmake
    ${LIBDIR}/pkgconfig/tracemill.pc ${LIBDIR}/pkgconfig/lumora.pc ${LIBDIR}/pkgconfig/quadrel.pc
    share/applications/draftlux.desktop share/mime/packages/draftlux.xml
    share/icons/hicolor/scalable/apps/draftlux.svg share/icons/hicolor/48x48/apps/draftlux.png
    share/man/man1/draftlux.1.gz)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the installation lacks ${file}")
  endif()
endforeach()

# Each library as libX.so -> libX.so.MAJOR (its SONAME) -> libX.so.VERSION.
string(REGEX MATCH "^[0-9]+" major ${VERSION})
foreach(library Tracemill Lumora Quadrel)
  set(base ${prefix}/${LIBDIR}/lib${library}.so)
  file(READ_SYMLINK ${base} development)
  file(READ_SYMLINK ${base}.${major} runtime)
  if(NOT development STREQUAL "lib${library}.so.${major}" OR NOT runtime STREQUAL "lib${library}.so.${VERSION}")
    message(FATAL_ERROR "lib${library}.so links to '${development}' and lib${library}.so.${major} to '${runtime}'")
  endif()
  run_for(soname readelf -d ${base}.${VERSION})
  if(NOT soname MATCHES "SONAME\\)[^\n]*\\[lib${library}\\.so\\.${major}\\]")
    message(FATAL_ERROR "lib${library}.so.${VERSION} has not the SONAME lib${library}.so.${major}:\n${soname}")
  endif()
endforeach()

# Every public header compiles alone, and each is reached from the three headers clients include:
# no internal header came along.
set(include_dir ${prefix}/include/draftlux)
file(GLOB_RECURSE installed_headers RELATIVE ${include_dir} ${include_dir}/*.h)
foreach(header IN LISTS installed_headers)
  file(WRITE ${WORK}/one_header.cpp "#include \"${header}\"\n")
  run(${COMPILER} -std=c++17 -Wall -Wextra -Werror -fsyntax-only -I${include_dir} ${WORK}/one_header.cpp)
endforeach()
file(WRITE ${WORK}/all_headers.cpp
     "#include \"gcodelib/Tracemill.h\"\n#include \"mathlib/Quadrel.h\"\n#include \"scenelib/Lumora.h\"\n")
run_for(make_rule ${COMPILER} -std=c++17 -MM -I${include_dir} ${WORK}/all_headers.cpp)
string(REGEX REPLACE "^[^:]*:|\\\\\n" " " make_rule "${make_rule}")
separate_arguments(included UNIX_COMMAND "${make_rule}")
set(reached "")
foreach(path IN LISTS included)
  cmake_path(NORMAL_PATH path)
  list(APPEND reached ${path})
endforeach()
foreach(header IN LISTS installed_headers)
  if(NOT ${include_dir}/${header} IN_LIST reached)
    message(FATAL_ERROR "${header} is installed but no public header includes it")
  endif()
endforeach()

# Programs run the way a user runs them: a plain path, no library path, nothing of the build. The
# sanitizers' settings and the display pass.
set(clean_env env -i PATH=/usr/bin:/bin HOME=${WORK})
foreach(variable DISPLAY XAUTHORITY ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS)
  if(DEFINED ENV{${variable}})
    list(APPEND clean_env "${variable}=$ENV{${variable}}")
  endif()
endforeach()

# An outside client through find_package, then through pkg-config.
set(client ${CMAKE_CURRENT_LIST_DIR}/client)
run(${CMAKE_COMMAND} -S ${client} -B ${WORK}/client-cmake -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS} -Wall -Wextra -Werror")
run(${CMAKE_COMMAND} --build ${WORK}/client-cmake)
run_for(said ${clean_env} ${WORK}/client-cmake/draftlux_client ${SOURCE_DIR}/examples/mixed.dxf)
message("find_package client: ${said}")

set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run_for(pkg_flags pkg-config --cflags --libs tracemill lumora quadrel)
separate_arguments(pkg_flags UNIX_COMMAND "${pkg_flags}")
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
run(${COMPILER} -std=c++17 -Wall -Wextra -Werror ${flags} ${client}/DraftluxClient.cpp ${pkg_flags}
    -o ${WORK}/client-pkg-config)
run_for(said ${clean_env} LD_LIBRARY_PATH=${prefix}/${LIBDIR} ${WORK}/client-pkg-config
        ${SOURCE_DIR}/examples/mixed.dxf)
message("pkg-config client: ${said}")

# The installed programs.
run_for(said ${clean_env} ${prefix}/bin/draftlux --version)
if(NOT said STREQUAL "draftlux ${VERSION}\n")
  message(FATAL_ERROR "the installed draftlux --version says '${said}'")
endif()
run_for(gcode ${clean_env} ${prefix}/bin/draftlux --gcode ${SOURCE_DIR}/examples/plate.dxf)
if(NOT gcode MATCHES "G01 X")
  message(FATAL_ERROR "the installed draftlux --gcode wrote no moves:\n${gcode}")
endif()
# The window program finds the installed libraries through its RUNPATH, not through the build's.
run_for(runpath readelf -d ${prefix}/bin/draftlux-window)
if(NOT runpath MATCHES "RUNPATH\\)[^\n]*\\[\\$ORIGIN/" OR runpath MATCHES "${BUILD_DIR}")
  message(FATAL_ERROR "draftlux-window does not look for its libraries beside it:\n${runpath}")
endif()
run_for(loaded ${clean_env} ldd ${prefix}/bin/draftlux-window)
foreach(library Lumora Quadrel)
  if(NOT loaded MATCHES "lib${library}\\.so\\.${major} => ${prefix}/bin/\\.\\./${LIBDIR}/lib${library}\\.so\\.${major}")
    message(FATAL_ERROR "draftlux-window does not load the installed lib${library}:\n${loaded}")
  endif()
endforeach()
run(${clean_env} ${prefix}/bin/lumora-gallery --screenshot ${WORK}/catalogue.png)
if(NOT EXISTS ${WORK}/catalogue.png)
  message(FATAL_ERROR "the installed lumora-gallery wrote no screenshot")
endif()
message("installed into ${prefix} and used from there")
