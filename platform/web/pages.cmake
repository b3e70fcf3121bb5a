# pelk_web_page(<target> [<asset>...]): builds the program as a web page,
# <target>.html beside its .js and .wasm, with the assets packed into its
# in-memory file system's working directory, where the program reads them
# and writes its logs and captures.
set(PELK_WEB_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR}/page)

function(pelk_web_page target)
  set(options
    "SHELL:--shell-file ${PELK_WEB_PAGE_DIR}/shell.html"
    "SHELL:--pre-js ${PELK_WEB_PAGE_DIR}/page.js"
    -sMINIFY_HTML=0 # the packaged minifier cannot be called
    -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
  set(inputs ${PELK_WEB_PAGE_DIR}/shell.html ${PELK_WEB_PAGE_DIR}/page.js)
  foreach(asset IN LISTS ARGN)
    get_filename_component(name ${asset} NAME)
    list(APPEND options "SHELL:--preload-file ${asset}@/${name}")
    list(APPEND inputs ${asset})
  endforeach()
  target_link_options(${target} PRIVATE ${options})
  set_target_properties(${target} PROPERTIES SUFFIX .html LINK_DEPENDS "${inputs}")
endfunction()

set(_assets ${PROJECT_SOURCE_DIR}/assets)
pelk_web_page(pelk_demo ${_assets}/ico.tga)
pelk_web_page(pelk_widgets ${_assets}/font_8x16.tga ${_assets}/widgets_background.tga ${_assets}/widgets_cursor.tga)
pelk_web_page(pelk_scene_example ${_assets}/cube.mesh ${_assets}/loop.path)
