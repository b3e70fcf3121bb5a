# Window tests: a script drives real programs in an Xvfb session of its own
# (tests/sdl/xsession.py). Label "display": exclude them with ctest -LE display.
# They run alone, so the machine's load does not make their waits flaky.
find_program(PYTHON3 python3)

set(PELK_WINDOW_TEST_ENVIRONMENT PYTHONDONTWRITEBYTECODE=1
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sdl/lsan.supp:print_suppressions=0")
if(CMAKE_CXX_FLAGS MATCHES "sanitize=address")
  # Mesa's software GL driver leaks and is unloaded before LeakSanitizer
  # looks, so no suppression can name it: sanitized runs keep SDL off GL and
  # test the software renderer (the others test the GL renderer).
  list(APPEND PELK_WINDOW_TEST_ENVIRONMENT SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
endif()

# pelk_window_program(<name> <source>... [LIBRARIES <target>...]): a program
# on the real device that window tests drive.
function(pelk_window_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LIBRARIES")
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  pelk_apply_options(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE pelk ${ARG_LIBRARIES})
endfunction()

# pelk_window_test(<name> <script> <program>...): the script, from the calling
# folder, run with the paths of the given programs as its arguments.
function(pelk_window_test name script)
  set(programs "")
  foreach(program IN LISTS ARGN)
    list(APPEND programs $<TARGET_FILE:${program}>)
  endforeach()
  add_test(NAME ${name} COMMAND ${PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${programs})
  set_tests_properties(${name} PROPERTIES
    LABELS display
    TIMEOUT 240
    RUN_SERIAL TRUE
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    ENVIRONMENT "${PELK_WINDOW_TEST_ENVIRONMENT}")
endfunction()
