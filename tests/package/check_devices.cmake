# cmake -P script: configures the engine for each display device that can be
# built here and checks what the package files say about its dependencies;
# a device the platform lacks, or a misspelt one, must stop the configuration.
file(REMOVE_RECURSE ${SCRATCH_DIR})

# configure(<name> <expect: ok|error> <arguments>...): the configure output in
# `output`.
function(configure name expect)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH_DIR}/${name} -G ${GENERATOR}
                    -DPELK_BUILD_TESTS=OFF -DPELK_BUILD_EXAMPLES=OFF -DPELK_BUILD_BENCHMARKS=OFF ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expect STREQUAL "ok" AND NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: configuration failed:\n${output}")
  elseif(expect STREQUAL "error" AND result EQUAL 0)
    message(FATAL_ERROR "${name}: configured, but should have failed")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# expect_field(<name> <file> <regex with one group> <expected>)
function(expect_field name file regex expected)
  file(READ ${SCRATCH_DIR}/${name}/${file} text)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${name}: ${file} has no match for ${regex}:\n${text}")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${name}: ${file}: '${actual}' where '${expected}' was expected")
  endif()
endfunction()

# check(<name> <packages> <pelk.pc requires> <pelk.pc libs> <pelk-memory.pc libs> [<pelk-memory.pc requires>])
function(check name packages requires libs memory_libs)
  expect_field(${name} pelkConfig.cmake "_pelk_dependency IN ITEMS ([^)]*)\\)" "${packages}")
  expect_field(${name} pelk.pc "\nRequires:([^\n]*)" "${requires}")
  expect_field(${name} pelk.pc "\nLibs: -L\\\${libdir} -lpelk([^\n]*)" "${libs}")
  expect_field(${name} pelk-memory.pc "\nRequires:([^\n]*)" "${ARGN}")
  expect_field(${name} pelk-memory.pc "\nLibs: -L\\\${libdir} -lpelk_memory([^\n]*)" "${memory_libs}")
  message(STATUS "${name}: package files as expected")
endfunction()

# expect_error(<name> <message>)
function(expect_error name text)
  string(FIND "${output}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the error does not say \"${text}\":\n${output}")
  endif()
  message(STATUS "${name}: refused")
endfunction()

# Threads: the renderer's workers; the native image and sound codecs come
# with every device here.
configure(default ok)
check(default "SDL2;JPEG;libdeflate;vorbisfile;Threads" "sdl2 libjpeg libdeflate vorbisfile" "" ""
      "libjpeg libdeflate vorbisfile")
configure(sdl ok -DPELK_DISPLAY=sdl)
check(sdl "SDL2;JPEG;libdeflate;vorbisfile;Threads" "sdl2 libjpeg libdeflate vorbisfile" "" ""
      "libjpeg libdeflate vorbisfile")
configure(memory ok -DPELK_DISPLAY=memory)
check(memory "JPEG;libdeflate;vorbisfile;Threads" "libjpeg libdeflate vorbisfile" "" "" "libjpeg libdeflate vorbisfile")
configure(portable-codecs ok -DPELK_NATIVE_IMAGE_CODECS=OFF -DPELK_NATIVE_SOUND_CODECS=OFF)
check(portable-codecs "SDL2;Threads" sdl2 "" "")
configure(portable-sound ok -DPELK_NATIVE_SOUND_CODECS=OFF)
check(portable-sound "SDL2;JPEG;libdeflate;Threads" "sdl2 libjpeg libdeflate" "" "" "libjpeg libdeflate")
configure(misspelt error -DPELK_DISPLAY=sld)
expect_error(misspelt "PELK_DISPLAY=sld is not a display device of this platform (sdl, memory)")
configure(ddraw-on-linux error -DPELK_DISPLAY=ddraw)
expect_error(ddraw-on-linux "PELK_DISPLAY=ddraw is not a display device of this platform")

# Windows, where the cross compiler is installed.
find_program(MINGW_CXX x86_64-w64-mingw32-g++)
if(NOT MINGW_CXX)
  message(STATUS "no mingw-w64 compiler: the Windows devices are not checked")
  return()
endif()
set(toolchain --toolchain ${SOURCE_DIR}/cmake/toolchains/mingw-w64-x86_64.cmake)
configure(windows ok ${toolchain})
check(windows Threads "" "-luser32 -lwinmm -lgdi32" "-luser32 -lwinmm")
configure(windows-memory ok ${toolchain} -DPELK_DISPLAY=memory)
check(windows-memory Threads "" "-luser32 -lwinmm" "-luser32 -lwinmm")
configure(windows-sdl error ${toolchain} -DPELK_DISPLAY=sdl)
expect_error(windows-sdl "PELK_DISPLAY=sdl is not a display device of this platform (ddraw, memory)")
