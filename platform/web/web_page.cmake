# pelk_web_page(<target> [<asset>...]): builds the program as a web page,
# <target>.html beside its .js and .wasm, with the assets packed into its
# in-memory file system's working directory, where the program reads them
# and writes its logs and captures. The same file serves the engine's tree
# and the installed package (share/pelk/), with page/ and display_web.js
# beside it.

# Emscripten's JavaScript optimiser, run when an optimised page is linked,
# needs node's modules (acorn): NODE_PATH when set, else where a Debian-like
# system keeps them.
if(NOT PELK_NODE_PATH)
  if(DEFINED ENV{NODE_PATH})
    set(PELK_NODE_PATH "$ENV{NODE_PATH}" CACHE PATH "node modules for Emscripten's tools")
  else()
    find_path(PELK_NODE_PATH NAMES acorn/package.json
              PATHS /usr/share/nodejs /usr/lib/nodejs /usr/lib/node_modules /usr/local/lib/node_modules
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  endif()
endif()

function(pelk_web_page target)
  set(page ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page)
  set(options
    "SHELL:--shell-file ${page}/shell.html"
    "SHELL:--pre-js ${page}/page.js"
    -sMINIFY_HTML=0 # the packaged minifier cannot be called
    -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
  set(inputs ${page}/shell.html ${page}/page.js ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/display_web.js
             ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/audio_web.js ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/gamepad_web.js)
  foreach(asset IN LISTS ARGN)
    get_filename_component(name ${asset} NAME)
    list(APPEND options "SHELL:--preload-file ${asset}@/${name}")
    list(APPEND inputs ${asset})
  endforeach()
  target_link_options(${target} PRIVATE ${options})
  set_target_properties(${target} PROPERTIES SUFFIX .html)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${inputs})
  if(PELK_NODE_PATH)
    set_property(TARGET ${target} PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${PELK_NODE_PATH}")
  endif()
endfunction()
