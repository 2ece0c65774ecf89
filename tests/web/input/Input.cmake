# The browser's own touch, wheel, keyboard and back events reaching the game (headless Chromium).
find_program(PICTAVO_NODE node REQUIRED)
add_test(NAME web_browser_input
         COMMAND ${PICTAVO_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/input/browser_input.mjs ${PICTAVO_SITE_DIR})
set_tests_properties(web_browser_input PROPERTIES LABELS web TIMEOUT 180)
