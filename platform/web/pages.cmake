# The programs built as web pages (pelk_web_page, platform/web/CMakeLists.txt).
set(_assets ${PROJECT_SOURCE_DIR}/assets)
pelk_web_page(pelk_demo ${_assets}/ico.tga)
pelk_web_page(pelk_widgets ${_assets}/font_8x16.tga ${_assets}/widgets_background.tga ${_assets}/widgets_cursor.tga)
pelk_web_page(pelk_scene_example ${_assets}/cube.mesh ${_assets}/loop.path ${_assets}/sphere.mesh ${_assets}/sphere.tga)
pelk_web_page(pelk_sprites ${_assets}/sprite_glow.png ${_assets}/sprite_star.png ${_assets}/sprite_ring.png)
pelk_web_page(pelk_fonts ${_assets}/DejaVuSans.ttf)
