# cmake -P script: the scene example, without a window, from a folder that
# holds none of its files (a new one under SCRATCH_DIR for each run).
include(${CMAKE_CURRENT_LIST_DIR}/../support/run_folder.cmake)
pelk_run_folder(folder ${SCRATCH_DIR})
file(WRITE ${folder}/broken.mesh "not a mesh\n")
file(WRITE ${folder}/empty.path "")

# <mesh> <path> | exit status | what it prints (a regular expression)
set(cases
  "cube.mesh|loop.path|0|40 frames rendered. log written to scene.log"
  "missing.mesh|loop.path|1|no se encuentra el archivo missing.mesh ni en la carpeta de trabajo /[^ ]* ni en la carpeta de datos /"
  "cube.mesh|missing.path|1|no se encuentra el archivo missing.path"
  "broken.mesh|loop.path|1|la malla broken.mesh no tiene caras"
  "cube.mesh|empty.path|1|la trayectoria empty.path no tiene muestras")
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 mesh)
  list(GET case 1 path)
  list(GET case 2 expected_status)
  list(GET case 3 expected_text)
  execute_process(COMMAND ${EXAMPLE} ${mesh} ${path} scene.log 0 WORKING_DIRECTORY ${folder}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL expected_status OR NOT output MATCHES "${expected_text}")
    string(APPEND failures "\n  ${mesh} ${path}: status ${status}, printed: ${output}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "the scene example from ${folder}:${failures}")
endif()
file(REMOVE_RECURSE ${folder})
