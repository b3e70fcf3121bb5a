# cmake -P script: the engine built with Emscripten and installed, then the
# toys of docs/ made into web pages by an outside project through
# find_package alone, NODE_PATH unset; where headless Chromium can start,
# the pages are run there.
set(engine ${SCRATCH_DIR}/engine) # kept: later runs rebuild only what changed
set(prefix ${SCRATCH_DIR}/prefix)
set(toys ${SCRATCH_DIR}/toys)
file(REMOVE_RECURSE ${prefix} ${toys})

function(run)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=NODE_PATH ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}")
  endif()
endfunction()

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 8)
  set(cores 8)
endif()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${engine} -G ${GENERATOR} --toolchain ${TOOLCHAIN}
    -DCMAKE_BUILD_TYPE=Release -DPELK_BUILD_TESTS=OFF -DPELK_BUILD_EXAMPLES=OFF)
run(${CMAKE_COMMAND} --build ${engine} --parallel ${cores})
run(${CMAKE_COMMAND} --install ${engine} --prefix ${prefix})

run(${CMAKE_COMMAND} -S ${TOYS_DIR} -B ${toys} -G ${GENERATOR} --toolchain ${TOOLCHAIN}
    -DCMAKE_BUILD_TYPE=Release -Dpelk_DIR=${prefix}/lib/cmake/pelk)
run(${CMAKE_COMMAND} --build ${toys})
foreach(toy toy2d toy3d)
  foreach(part html js wasm data)
    if(NOT EXISTS ${toys}/${toy}.${part})
      message(FATAL_ERROR "the web page of ${toy} lacks ${toy}.${part}")
    endif()
  endforeach()
endforeach()

execute_process(COMMAND ${PYTHON} ${PAGES_SCRIPT} ${toys} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(result EQUAL 77)
  message(STATUS "the pages were built but not run: ${output}")
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "the toys' pages in the browser (${result}):\n${output}")
endif()
