# Each subsystem folder adds its sources and public headers through these helpers,
# so the folder's CMakeLists.txt is the only file that lists them.

# pelk_core_sources(<file>...): platform-free sources of the engine.
function(pelk_core_sources)
  target_sources(pelk_core PRIVATE ${ARGN})
endfunction()

# pelk_public_headers(<file>...): headers installed under include/pelk/<folder>/.
function(pelk_public_headers)
  foreach(header IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY PELK_PUBLIC_HEADERS "${CMAKE_CURRENT_SOURCE_DIR}/${header}")
  endforeach()
endfunction()

# pelk_device_sources(<device> <file>...): one display device's own files.
function(pelk_device_sources device)
  foreach(source IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY PELK_DEVICE_${device}_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
  endforeach()
endfunction()
