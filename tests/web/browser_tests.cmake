# The pages in headless Chromium, served from localhost (browser.py). A test
# is skipped, saying why, only where the browser cannot start.
find_program(PELK_BROWSER_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PELK_BROWSER_PYTHON python3)

# pelk_browser_test(<name> <script> <argument>...)
function(pelk_browser_test name script)
  add_test(NAME ${name} COMMAND ${PELK_BROWSER_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${PROJECT_BINARY_DIR} ${ARGN})
  set_tests_properties(${name} PROPERTIES
    LABELS browser
    TIMEOUT 240
    RUN_SERIAL TRUE
    SKIP_RETURN_CODE 77
    ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endfunction()

# pelk_test_page(<target> <source>): a program that includes from the tree's
# root, as a page.
function(pelk_test_page target source)
  add_executable(${target} ${source})
  pelk_apply_options(${target})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE pelk)
  pelk_web_page(${target})
endfunction()

if(TARGET pelk_demo)
  pelk_browser_test(web.demo demo_page_test.py ${CMAKE_CURRENT_BINARY_DIR}/demo-page.png)
  pelk_browser_test(web.widgets widgets_page_test.py ${PROJECT_SOURCE_DIR}/assets/font_8x16.tga)
  pelk_browser_test(web.scene scene_page_test.py ${PROJECT_SOURCE_DIR}/tests/scene/scene_example_expected.log)
  pelk_browser_test(web.sprites sprites_page_test.py ${PROJECT_SOURCE_DIR}/assets)
  pelk_browser_test(web.fonts fonts_page_test.py ${PROJECT_SOURCE_DIR}/tests/text/references/fonts_showcase.png)
endif()

# The input echo program of the SDL device's tests as a page: what the
# canvas's events deliver to the receivers. pelk_echo_page(<target> [<pre-js>]):
# the program as <target>.html, its arguments set by the pre-js.
function(pelk_echo_page target)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/tests/sdl/input_echo.cpp)
  pelk_apply_options(${target})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE pelk)
  pelk_web_page(${target})
  foreach(pre_js IN LISTS ARGN)
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/${pre_js}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pre_js})
  endforeach()
endfunction()
pelk_echo_page(input_echo)
pelk_browser_test(web.input input_page_test.py)
# The same program with the pointer and text registries' events too.
pelk_echo_page(input_echo_all input_echo_all.pre.js)
pelk_browser_test(web.input_more input_more_page_test.py)
# The same program with the gamepad registry's events, from a scripted stand-in
# of the page's Gamepad API.
pelk_echo_page(gamepad_echo gamepad_echo.pre.js)
pelk_browser_test(web.gamepad gamepad_page_test.py)

# The canvas device against the table every device's ShowFrame keeps.
add_executable(show_frame_page show_frame_page.cpp)
pelk_apply_options(show_frame_page)
target_include_directories(show_frame_page PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(show_frame_page PRIVATE pelk)
pelk_web_page(show_frame_page)
pelk_browser_test(web.show_frame show_frame_page_test.py)

# The scripted mix, the page's audio against the in-memory device's.
add_executable(sound_script ${PROJECT_SOURCE_DIR}/tests/audio/sound_script.cpp)
pelk_apply_options(sound_script)
target_include_directories(sound_script PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(sound_script PRIVATE pelk)
pelk_web_page(sound_script)
pelk_browser_test(web.sound sound_page_test.py ${PROJECT_SOURCE_DIR}/tests/audio/sound_script.expected)

# The SDL device's close answering program as a page: the page's close call
# and the browser's question before leaving reach its handler.
pelk_test_page(close_answer ${PROJECT_SOURCE_DIR}/tests/sdl/close_answer.cpp)
pelk_browser_test(web.close close_page_test.py)

# What the page tells a program of its display: sizes, scale, full screen.
pelk_test_page(display_size_page display_size_page.cpp)
pelk_browser_test(web.display_size display_size_page_test.py)

# The SDL device's vertical sync program as a page: frames at the browser's
# animation frames.
pelk_test_page(vertical_sync ${PROJECT_SOURCE_DIR}/tests/sdl/vertical_sync.cpp)
pelk_browser_test(web.vertical_sync vertical_sync_page_test.py)
