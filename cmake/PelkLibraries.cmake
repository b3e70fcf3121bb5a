# The engine libraries: the platform-free core plus exactly one display device.
#   pelk         the installed library, with the platform's device (or PELK_DISPLAY)
#   pelk_memory  the in-memory device, for tests and headless tools

get_property(PELK_HEADERS GLOBAL PROPERTY PELK_PUBLIC_HEADERS)

# The umbrella header <pelk/pelk.h>, made from the list of public headers.
set(PELK_UMBRELLA_INCLUDES "")
foreach(header IN LISTS PELK_HEADERS)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
  string(APPEND PELK_UMBRELLA_INCLUDES "#include \"${relative}\"\n")
endforeach()
set(PELK_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
configure_file(${PROJECT_SOURCE_DIR}/cmake/pelk.h.in ${PELK_GENERATED_INCLUDE_DIR}/pelk/pelk.h @ONLY)

# pelk_engine_library(<target> <device>)
function(pelk_engine_library target device)
  get_property(device_sources GLOBAL PROPERTY PELK_DEVICE_${device}_SOURCES)
  get_property(device_libraries GLOBAL PROPERTY PELK_DEVICE_${device}_LIBRARIES)
  add_library(${target} STATIC $<TARGET_OBJECTS:pelk_core> ${device_sources})
  pelk_apply_options(${target})
  target_compile_features(${target} PUBLIC cxx_std_17)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${device_libraries})
  get_property(core_libraries GLOBAL PROPERTY PELK_CORE_LIBRARIES)
  target_link_libraries(${target} PUBLIC ${core_libraries})
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${PELK_HEADERS})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PELK_GENERATED_INCLUDE_DIR}>)
endfunction()

if(PELK_DISPLAY STREQUAL "")
  if(WIN32)
    set(PELK_DISPLAY ddraw)
  else()
    set(PELK_DISPLAY sdl)
  endif()
endif()
get_property(_pelk_display_sources GLOBAL PROPERTY PELK_DEVICE_${PELK_DISPLAY}_SOURCES)
if(NOT _pelk_display_sources)
  set(PELK_DISPLAY memory)
endif()
message(STATUS "pelk display device: ${PELK_DISPLAY}")

pelk_engine_library(pelk ${PELK_DISPLAY})
add_library(pelk::pelk ALIAS pelk)
set_target_properties(pelk PROPERTIES EXPORT_NAME pelk)

pelk_engine_library(pelk_memory memory)
add_library(pelk::memory ALIAS pelk_memory)
