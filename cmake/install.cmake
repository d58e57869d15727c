# What `cmake --install` puts under the prefix: the public headers, the library (libQuenril.so.1.0.0 with its
# SONAME link libQuenril.so.1 and the development link libQuenril.so; on Windows Quenril.dll in bin/ and its import
# library Quenril.dll.a in lib/), the CMake package (find_package(Quenril 1.0 CONFIG) gives Quenril::Quenril) and
# the pkg-config file quenril.pc. Every installed file finds the others relative to its own place, so the prefix can
# be moved after installing.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QUENRIL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quenril)
set(QUENRIL_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")
install(TARGETS Quenril EXPORT QuenrilTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT QuenrilTargets NAMESPACE Quenril:: DESTINATION ${QUENRIL_CMAKE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QuenrilConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QuenrilConfig.cmake INSTALL_DESTINATION ${QUENRIL_CMAKE_DIR})
# 1.x.y serves every request for 1.0 or later; another major version is another interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuenrilConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuenrilConfig.cmake ${PROJECT_BINARY_DIR}/QuenrilConfigVersion.cmake
  DESTINATION ${QUENRIL_CMAKE_DIR})

# pkg-config finds the prefix from the folder of quenril.pc (${pcfiledir}), the way back up from
# <prefix>/<libdir>/pkgconfig. Folders given as absolute paths have no such way back and are written as they are.
if(IS_ABSOLUTE "${QUENRIL_PKGCONFIG_DIR}")
  set(QUENRIL_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH QUENRIL_PC_UP "/${QUENRIL_PKGCONFIG_DIR}" "/")
  string(REGEX REPLACE "/$" "" QUENRIL_PC_UP "${QUENRIL_PC_UP}")
  set(QUENRIL_PC_PREFIX "\${pcfiledir}/${QUENRIL_PC_UP}")
endif()
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(QUENRIL_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(QUENRIL_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/quenril.pc.in ${PROJECT_BINARY_DIR}/quenril.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quenril.pc DESTINATION ${QUENRIL_PKGCONFIG_DIR})
