# The engine libraries: the platform-free core, the system's clocks and hooks
# (pelk_system), exactly one display device (pelk_display_<device>) and, where
# built, the native image and sound codecs (pelk_image_codecs, pelk_sound_codecs).
#   pelk         the installed library, with the device chosen by PELK_DISPLAY
#   pelk_memory  the in-memory device, for tests of whole programs and headless tools

get_property(PELK_HEADERS GLOBAL PROPERTY PELK_PUBLIC_HEADERS)
get_property(PELK_INTERNAL_HEADERS GLOBAL PROPERTY PELK_DETAIL_HEADERS)

# The umbrella header <pelk/pelk.h>, made from the list of public headers.
set(PELK_UMBRELLA_INCLUDES "")
foreach(header IN LISTS PELK_HEADERS)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
  string(APPEND PELK_UMBRELLA_INCLUDES "#include \"${relative}\"\n")
endforeach()
set(PELK_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
configure_file(${PROJECT_SOURCE_DIR}/cmake/pelk.h.in ${PELK_GENERATED_INCLUDE_DIR}/pelk/pelk.h @ONLY)

# The renderer's worker threads; the web build draws on one thread and links none.
if(NOT EMSCRIPTEN)
  find_package(Threads REQUIRED)
  target_link_libraries(pelk_core PRIVATE Threads::Threads)
endif()

# pelk_engine_library(<target> <device> [<system layer>]): core + system +
# device, linked with the parts' own dependencies, which it also records for
# the package files. The system layer is pelk_system unless named.
function(pelk_engine_library target device)
  set(system pelk_system)
  if(ARGC GREATER 2)
    set(system ${ARGV2})
  endif()
  set(parts ${system} pelk_display_${device})
  foreach(codecs pelk_image_codecs pelk_sound_codecs)
    if(TARGET ${codecs})
      list(APPEND parts ${codecs})
    endif()
  endforeach()
  add_library(${target} STATIC $<TARGET_OBJECTS:pelk_core>)
  pelk_apply_options(${target})
  target_compile_features(${target} PUBLIC cxx_std_17)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR}
                 FILES ${PELK_HEADERS} ${PELK_INTERNAL_HEADERS})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PELK_GENERATED_INCLUDE_DIR}>)
  foreach(property PELK_PACKAGES PELK_PKGCONFIG_REQUIRES PELK_PKGCONFIG_LIBS)
    set(${property} "")
  endforeach()
  foreach(part IN LISTS parts)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${part}>)
    get_target_property(libraries ${part} INTERFACE_LINK_LIBRARIES)
    if(libraries)
      target_link_libraries(${target} PRIVATE ${libraries})
    endif()
    # What every program that uses the part must be linked with (the web device's page side).
    get_target_property(link_options ${part} INTERFACE_LINK_OPTIONS)
    if(link_options)
      target_link_options(${target} INTERFACE ${link_options})
    endif()
    foreach(property PELK_PACKAGES PELK_PKGCONFIG_REQUIRES PELK_PKGCONFIG_LIBS)
      get_target_property(values ${part} ${property})
      list(APPEND ${property} ${values})
    endforeach()
  endforeach()
  if(NOT EMSCRIPTEN)
    target_link_libraries(${target} PUBLIC Threads::Threads)
    list(APPEND PELK_PACKAGES Threads)
    if(CMAKE_THREAD_LIBS_INIT)
      list(APPEND PELK_PKGCONFIG_LIBS ${CMAKE_THREAD_LIBS_INIT})
    endif()
  endif()
  foreach(property PELK_PACKAGES PELK_PKGCONFIG_REQUIRES PELK_PKGCONFIG_LIBS)
    list(REMOVE_DUPLICATES ${property})
    set_target_properties(${target} PROPERTIES ${property} "${${property}}")
  endforeach()
endfunction()

pelk_engine_library(pelk ${PELK_DISPLAY})
add_library(pelk::pelk ALIAS pelk)

pelk_engine_library(pelk_memory memory)
add_library(pelk::memory ALIAS pelk_memory)
set_target_properties(pelk_memory PROPERTIES EXPORT_NAME memory)
# The device's controls: <pelk/memory/display_memory.h> once installed.
target_sources(pelk_memory PUBLIC FILE_SET memory_headers TYPE HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR}/platform
               FILES ${PROJECT_SOURCE_DIR}/platform/memory/display_memory.h
                     ${PROJECT_SOURCE_DIR}/platform/memory/audio_memory.h)

# The engine on the template port (platform/template), which proves the null
# port defines every operation; not installed.
if(TARGET pelk_display_template)
  pelk_engine_library(pelk_template template pelk_template_system)
endif()
