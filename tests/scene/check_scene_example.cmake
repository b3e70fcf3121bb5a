# Runs the scene example on the committed assets and compares the log it
# writes with the expected one.
#   cmake -DEXAMPLE=<exe> -DMESH=<file> -DPATH_FILE=<file> -DLOG=<file> -DEXPECTED=<file> -P check_scene_example.cmake
# Frames 0: the log only, no window; the same with the window's options among
# the positional arguments, which must not change them. The log is written
# under the folder of LOG, in a new folder for each run.
include(${CMAKE_CURRENT_LIST_DIR}/../support/run_folder.cmake)
get_filename_component(log_parent ${LOG} DIRECTORY)
get_filename_component(log_name ${LOG} NAME)
pelk_run_folder(folder ${log_parent})
set(log ${folder}/${log_name})
function(check_log)
  execute_process(COMMAND ${EXAMPLE} ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the example ended with ${result} (arguments: ${ARGN})")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files --ignore-eol ${log} ${EXPECTED} RESULT_VARIABLE different)
  if(different)
    file(READ ${log} written)
    message(FATAL_ERROR "the log differs from ${EXPECTED} (arguments: ${ARGN}); it reads (${log}):\n${written}")
  endif()
endfunction()
check_log(${MESH} ${PATH_FILE} ${log} 0)
check_log(--threads 3 ${MESH} ${PATH_FILE} --size 320x200 ${log} 0)
check_log(${MESH} ${PATH_FILE} ${log} 0 --size 64x48)
check_log(--look fog ${MESH} ${PATH_FILE} ${log} 0)

# Options without a valid value end the example with 2 before it does anything.
foreach(bad "--size;0x10" "--size;12" "--size;10x10x" "--threads;-1" "--threads;many" "--threads" "--look;foggy" "--look")
  execute_process(COMMAND ${EXAMPLE} ${MESH} ${PATH_FILE} ${log} 0 ${bad} RESULT_VARIABLE result ERROR_VARIABLE said)
  if(NOT result EQUAL 2 OR NOT said MATCHES "valor no válido")
    message(FATAL_ERROR "the example took ${bad}: ended with ${result}, said: ${said}")
  endif()
endforeach()
file(REMOVE_RECURSE ${folder})
