# Runs the scene example on the committed assets and compares the log it
# writes with the expected one.
#   cmake -DEXAMPLE=<exe> -DMESH=<file> -DPATH_FILE=<file> -DLOG=<file> -DEXPECTED=<file> -P check_scene_example.cmake
# Frames 0: the log only, no window. The log is written under the folder of
# LOG, in a new folder for each run.
include(${CMAKE_CURRENT_LIST_DIR}/../support/run_folder.cmake)
get_filename_component(log_parent ${LOG} DIRECTORY)
get_filename_component(log_name ${LOG} NAME)
pelk_run_folder(folder ${log_parent})
set(log ${folder}/${log_name})
execute_process(COMMAND ${EXAMPLE} ${MESH} ${PATH_FILE} ${log} 0 RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the example ended with ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files --ignore-eol ${log} ${EXPECTED} RESULT_VARIABLE different)
if(different)
  file(READ ${log} written)
  message(FATAL_ERROR "the log differs from ${EXPECTED}; it reads (${log}):\n${written}")
endif()
file(REMOVE_RECURSE ${folder})
