# cmake -P script: install, then build and run the consumer two ways, and the
# headless example (a program tested on pelk::memory) the same two ways.
file(REMOVE_RECURSE ${SCRATCH_DIR})
set(prefix ${SCRATCH_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}")
  endif()
  set(last_output "${output}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(header pelk.h drawing/buffer.h memory/display_memory.h)
  if(NOT EXISTS ${prefix}/include/pelk/${header})
    message(FATAL_ERROR "missing installed header include/pelk/${header}")
  endif()
endforeach()

# Only what users include is installed: <pelk/pelk.h>, the in-memory
# devices' controls, and the headers those reach through their includes.
set(reached pelk/pelk.h pelk/memory/display_memory.h pelk/memory/audio_memory.h)
set(unread ${reached})
while(unread)
  list(POP_FRONT unread header)
  get_filename_component(folder ${header} DIRECTORY)
  file(STRINGS ${prefix}/include/${header} includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    cmake_path(APPEND folder ${included} OUTPUT_VARIABLE included)
    cmake_path(NORMAL_PATH included)
    list(FIND reached ${included} known)
    if(known EQUAL -1)
      list(APPEND reached ${included})
      list(APPEND unread ${included})
    endif()
  endforeach()
endwhile()
file(GLOB_RECURSE installed RELATIVE ${prefix}/include ${prefix}/include/pelk/*.h)
list(REMOVE_ITEM installed ${reached})
if(installed)
  message(FATAL_ERROR "installed headers that no public header includes: ${installed}")
endif()

# build_project(<source dir> <build dir>): find_package(pelk CONFIG REQUIRED)
function(build_project source build)
  run(${CMAKE_COMMAND} -S ${source} -B ${build} -G ${GENERATOR}
      -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
      "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
  run(${CMAKE_COMMAND} --build ${build})
endfunction()

# Every installed header, under a user's strict warnings.
file(GLOB_RECURSE headers RELATIVE ${prefix}/include ${prefix}/include/pelk/*.h)
set(strict_source ${SCRATCH_DIR}/strict_headers.cpp)
file(WRITE ${strict_source} "")
foreach(header IN LISTS headers)
  file(APPEND ${strict_source} "#include <${header}>\n")
endforeach()
set(strict_flags -std=c++17 -fsyntax-only -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror)
find_program(CLANGXX clang++)
foreach(compiler IN ITEMS ${CXX_COMPILER} ${CLANGXX})
  foreach(data_dir IN ITEMS "" "-DPELK_DATA_DIR=\"${prefix}/share/pelk\"")
    run(${compiler} ${strict_flags} ${data_dir} -I${prefix}/include ${strict_source})
  endforeach()
endforeach()

# The shipped files
foreach(file font_8x16.tga ico.tga cube.mesh loop.path sphere.mesh sphere.tga)
  if(NOT EXISTS ${prefix}/share/pelk/${file})
    message(FATAL_ERROR "missing installed file share/pelk/${file}")
  endif()
endforeach()

# pelk::pelk
build_project(${CONSUMER_DIR} ${SCRATCH_DIR}/cmake-build)
run(${SCRATCH_DIR}/cmake-build/consumer)
if(NOT last_output MATCHES "consumer ok")
  message(FATAL_ERROR "consumer printed: ${last_output}")
endif()

# The getting-started toys, built from the installed documents and run for a
# few frames without a display from a folder that holds none of their files:
# they find them in the package's data folder.
foreach(file getting-started.md file-formats.md capture-and-web.md window-and-time.md input.md toys/toy2d.cpp)
  if(NOT EXISTS ${prefix}/share/doc/pelk/${file})
    message(FATAL_ERROR "missing installed document share/doc/pelk/${file}")
  endif()
endforeach()
build_project(${prefix}/share/doc/pelk/toys ${SCRATCH_DIR}/toys-build)
foreach(toy toy2d toy3d)
  run(${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=PELK_DATA_DIR
      ${SCRATCH_DIR}/toys-build/${toy} 3)
endforeach()

# pelk::memory: the example's program test, frame by frame
build_project(${HEADLESS_DIR} ${SCRATCH_DIR}/headless-build)
run(${CMAKE_CTEST_COMMAND} --test-dir ${SCRATCH_DIR}/headless-build --output-on-failure)

# pkg-config --cflags --libs pelk
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
separate_arguments(extra UNIX_COMMAND "${CXX_FLAGS} ${LINKER_FLAGS}")

# build_with_pkgconfig(<program> <modules> <sources>...): as a user would,
# without --static.
function(build_with_pkgconfig program modules)
  run(${PKG_CONFIG} --cflags --libs ${modules})
  string(STRIP "${last_output}" flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(${CXX_COMPILER} -std=c++17 ${extra} ${ARGN} -o ${SCRATCH_DIR}/${program} ${flags})
endfunction()

# The data folder, as pkg-config names it.
run(${PKG_CONFIG} --variable=pelk_datadir pelk)
string(STRIP "${last_output}" pkgconfig_datadir)
if(NOT EXISTS "${pkgconfig_datadir}/font_8x16.tga")
  message(FATAL_ERROR "pkg-config's pelk_datadir ${pkgconfig_datadir} holds no font sheet")
endif()

build_with_pkgconfig(pkgconfig-consumer pelk ${CONSUMER_DIR}/main.cpp)
run(${SCRATCH_DIR}/pkgconfig-consumer)
build_with_pkgconfig(pkgconfig-mover-test "pelk-memory;gtest_main"
                     ${HEADLESS_DIR}/mover.cpp ${HEADLESS_DIR}/mover_test.cpp)
run(${SCRATCH_DIR}/pkgconfig-mover-test)

# The plain command line a new user types, through the shell: a program that
# opens the screen and loads a PNG.
string(JOIN " " extra_flags ${extra})
run(sh -c "${CXX_COMPILER} -std=c++17 ${extra_flags} ${PKGCONFIG_PROGRAM} -o ${SCRATCH_DIR}/pkgconfig-program \
$(${PKG_CONFIG} --cflags --libs pelk)")
run(${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    ${SCRATCH_DIR}/pkgconfig-program ${prefix}/share/pelk/sprite_star.png)
if(NOT last_output MATCHES "pkg-config program ok")
  message(FATAL_ERROR "the pkg-config program printed: ${last_output}")
endif()
