include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# pelk::pelk with the chosen device, and pelk::memory with the in-memory one.
install(TARGETS pelk pelk_memory EXPORT pelkTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pelk
  FILE_SET memory_headers DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pelk)
# The engine's shipped files (font sheet, images, meshes, paths) go to
# share/pelk; PELK_DATA_DIR tells programs where (pelk::DataFolder), the
# build tree's assets/ before installation.
set(PELK_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/pelk)
foreach(library pelk pelk_memory)
  target_include_directories(${library} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_definitions(${library} INTERFACE
    "$<BUILD_INTERFACE:PELK_DATA_DIR=\"${PROJECT_SOURCE_DIR}/assets\">"
    "$<INSTALL_INTERFACE:PELK_DATA_DIR=\"$<INSTALL_PREFIX>/${PELK_DATA_INSTALL_DIR}\">")
endforeach()
install(DIRECTORY assets/ DESTINATION ${PELK_DATA_INSTALL_DIR})
# The user documents (getting started, file formats, capture and web pages)
# and the toys they build, in share/doc/pelk.
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PELK_GENERATED_INCLUDE_DIR}/pelk/pelk.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pelk)

install(EXPORT pelkTargets NAMESPACE pelk:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelk)

# The packages the exported libraries' own dependencies come from.
get_target_property(PELK_PACKAGE_DEPENDENCIES pelk PELK_PACKAGES)
get_target_property(_pelk_memory_packages pelk_memory PELK_PACKAGES)
list(APPEND PELK_PACKAGE_DEPENDENCIES ${_pelk_memory_packages})
list(REMOVE_DUPLICATES PELK_PACKAGE_DEPENDENCIES)
configure_package_config_file(cmake/pelkConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/pelkConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelk
  PATH_VARS PELK_DATA_INSTALL_DIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/pelkConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(DIRECTORY cmake/modules/ DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelk/modules)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/pelkConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/pelkConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelk)

# pelk.pc and pelk-memory.pc, each from its library's own dependencies.
file(RELATIVE_PATH PELK_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
foreach(library pelk pelk_memory)
  string(REPLACE "_" "-" PELK_PC_NAME ${library})
  set(PELK_PC_LIBRARY ${library})
  get_target_property(PELK_PKGCONFIG_REQUIRES ${library} PELK_PKGCONFIG_REQUIRES)
  get_target_property(PELK_PKGCONFIG_LIBS ${library} PELK_PKGCONFIG_LIBS)
  list(JOIN PELK_PKGCONFIG_REQUIRES " " PELK_PKGCONFIG_REQUIRES)
  list(JOIN PELK_PKGCONFIG_LIBS " " PELK_PKGCONFIG_LIBS)
  configure_file(cmake/pelk.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${PELK_PC_NAME}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PELK_PC_NAME}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
