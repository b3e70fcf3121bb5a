# Runs the scene example on the committed assets and compares the log it
# writes with the expected one.
#   cmake -DEXAMPLE=<exe> -DMESH=<file> -DPATH_FILE=<file> -DLOG=<file> -DEXPECTED=<file> -P check_scene_example.cmake
# Frames 0: the log only, no window.
execute_process(COMMAND ${EXAMPLE} ${MESH} ${PATH_FILE} ${LOG} 0 RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the example ended with ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files --ignore-eol ${LOG} ${EXPECTED} RESULT_VARIABLE different)
if(different)
  file(READ ${LOG} written)
  message(FATAL_ERROR "the log differs from ${EXPECTED}; it reads:\n${written}")
endif()
