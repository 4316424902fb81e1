# The .deb that cpack makes: its contents listed, its Depends filled in by dpkg-shlibdeps, and its
# draftlux run from an extracted copy, with nothing of the build on any path.
# Called by CTest: cmake -DCPACK= -DBUILD_DIR= -DWORK= -DLIBDIR= -DVERSION= -P this
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

file(REMOVE_RECURSE ${WORK})
run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK})
file(GLOB packages ${WORK}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages in ${WORK}, not one")
endif()

run_for(contents dpkg-deb --contents ${packages})
message("${packages}:\n${contents}")
string(REGEX MATCH "^[0-9]+" major ${VERSION})
foreach(file
    usr/bin/draftlux usr/bin/draftlux-window usr/bin/lumora-gallery
    usr/${LIBDIR}/libTracemill.so.${VERSION} usr/${LIBDIR}/libLumora.so.${VERSION} usr/${LIBDIR}/libQuadrel.so.${VERSION}
    usr/${LIBDIR}/libLumora.so.${major} usr/${LIBDIR}/libLumora.so
    usr/include/draftlux/scenelib/Lumora.h usr/${LIBDIR}/cmake/Draftlux/DraftluxConfig.cmake
    usr/${LIBDIR}/pkgconfig/lumora.pc
    usr/share/applications/draftlux.desktop usr/share/mime/packages/draftlux.xml
    usr/share/icons/hicolor/48x48/apps/draftlux.png usr/share/man/man1/draftlux.1.gz)
  if(NOT contents MATCHES " \\./${file}( ->[^\n]*)?\n")
    message(FATAL_ERROR "the package lacks /${file}")
  endif()
endforeach()

run_for(depends dpkg-deb --field ${packages} Depends)
string(STRIP "${depends}" depends)
message("Depends: ${depends}")
foreach(package libc6 libstdc\\+\\+6 libfltk1\\.3 libopengl0 libglx0 libglu1-mesa libx11-6 libpng16-16)
  if(NOT depends MATCHES "(^|, )${package}( |,|$)")
    message(FATAL_ERROR "the package's Depends lack ${package}: ${depends}")
  endif()
endforeach()

set(root ${WORK}/root)
run(dpkg-deb --extract ${packages} ${root})
run_for(said env -i PATH=/usr/bin:/bin ${root}/usr/bin/draftlux --version)
if(NOT said STREQUAL "draftlux ${VERSION}\n")
  message(FATAL_ERROR "the packaged draftlux --version says '${said}'")
endif()
run_for(loaded env -i PATH=/usr/bin:/bin ldd ${root}/usr/bin/draftlux-window)
if(NOT loaded MATCHES "libLumora\\.so\\.${major} => ${root}/usr/bin/\\.\\./${LIBDIR}/libLumora\\.so")
  message(FATAL_ERROR "the packaged draftlux-window does not load the packaged libLumora:\n${loaded}")
endif()
