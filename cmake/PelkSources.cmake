# Each folder adds its sources and public headers through these helpers, so the
# folder's CMakeLists.txt is the only file that lists them.

# pelk_core_sources(<file>...): platform-free sources of the engine.
function(pelk_core_sources)
  target_sources(pelk_core PRIVATE ${ARGN})
endfunction()

# pelk_public_headers(<file>...): headers installed under include/pelk/<folder>/
# and included by <pelk/pelk.h>.
function(pelk_public_headers)
  foreach(header IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY PELK_PUBLIC_HEADERS "${CMAKE_CURRENT_SOURCE_DIR}/${header}")
  endforeach()
endfunction()

# pelk_detail_headers(<file>...): internals the public headers include,
# installed beside their folder's public headers (include/pelk/<folder>/) and
# not included by <pelk/pelk.h>.
function(pelk_detail_headers)
  foreach(header IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY PELK_DETAIL_HEADERS "${CMAKE_CURRENT_SOURCE_DIR}/${header}")
  endforeach()
endfunction()

# pelk_platform_target(<target> SOURCES <file>...
#                      [PACKAGE <package> <imported target> <pkg-config module>...]
#                      [SYSTEM_LIBRARIES <library>...])
# One platform part (a display device, or the system's clocks and hooks) as an
# object library that carries its own link dependencies. The engine libraries
# take its objects and dependencies; the package files are written from the
# properties recorded here.
function(pelk_platform_target target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;PACKAGE;SYSTEM_LIBRARIES")
  add_library(${target} OBJECT ${ARG_SOURCES})
  pelk_library_options(${target})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  set(packages "")
  set(pkgconfig_requires "")
  set(pkgconfig_libs "")
  # One triple a package.
  while(ARG_PACKAGE)
    list(POP_FRONT ARG_PACKAGE package imported module)
    find_package(${package} REQUIRED)
    # The engine libraries are made in the top directory: let it see the target.
    set_target_properties(${imported} PROPERTIES IMPORTED_GLOBAL TRUE)
    target_link_libraries(${target} PUBLIC ${imported})
    list(APPEND packages ${package})
    list(APPEND pkgconfig_requires ${module})
  endwhile()
  foreach(library IN LISTS ARG_SYSTEM_LIBRARIES)
    target_link_libraries(${target} PUBLIC ${library})
    list(APPEND pkgconfig_libs -l${library})
  endforeach()
  set_target_properties(${target} PROPERTIES
    PELK_PACKAGES "${packages}"
    PELK_PKGCONFIG_REQUIRES "${pkgconfig_requires}"
    PELK_PKGCONFIG_LIBS "${pkgconfig_libs}")
endfunction()
