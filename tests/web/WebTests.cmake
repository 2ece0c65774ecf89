# The browser tests of the web build (label "web", `ctest --preset web`): the real-window scripts of
# tests/e2e played in headless Chromium at a phone's viewport (tests/web/run_script.mjs), and the
# tests that only a page has: touch play, progress across reloads, closing while saving, drawing on
# demand, two tabs on one profile, the log's levels in the console, the privacy policy the gate opens,
# the phone's back through the browser's history.
# They need Node, Chromium (/usr/bin/chromium) and ImageMagick; npm's puppeteer-core is installed
# into tests/web/node_modules by the first test when it is missing.
find_program(PICTAVO_NODE node)
find_program(PICTAVO_NPM npm)
if(NOT PICTAVO_NODE OR NOT PICTAVO_NPM)
  message(STATUS "The browser tests need node and npm: not added")
  return()
endif()

set(PICTAVO_WEB_TESTS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests/web)
set(PICTAVO_WEB_TEST_ENV "PICTAVO_WEB_SITE=${PICTAVO_SITE_DIR}")

add_test(NAME web_npm_install
         COMMAND sh -c "[ -d node_modules/puppeteer-core ] || ${PICTAVO_NPM} ci --no-audit --no-fund"
         WORKING_DIRECTORY ${PICTAVO_WEB_TESTS_DIR})
set_tests_properties(web_npm_install PROPERTIES LABELS web TIMEOUT 300 FIXTURES_SETUP pictavo_web_npm)

# Every script of tests/e2e that a page can play: not those that limit the game's file writes
# (NAME.fsize, a disk that refuses writes; a page has no such limit to set), nor those that use the
# desktop's clipboard and data folder (NAME.desktop: tests/web has the page's own test of them).
file(GLOB PICTAVO_WEB_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/*.pvs)
foreach(script ${PICTAVO_WEB_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  get_filename_component(folder ${script} DIRECTORY)
  if(EXISTS ${folder}/${name}.fsize OR EXISTS ${folder}/${name}.desktop)
    continue()
  endif()
  add_test(NAME web_script_${name} COMMAND ${PICTAVO_NODE} ${PICTAVO_WEB_TESTS_DIR}/run_script.mjs ${name})
  set_tests_properties(web_script_${name} PROPERTIES LABELS web TIMEOUT 240 ENVIRONMENT "${PICTAVO_WEB_TEST_ENV}"
                       FIXTURES_REQUIRED pictavo_web_npm)
endforeach()
# (The long ones start first, so the rest run beside them.)
set_tests_properties(web_script_gameplay web_script_challenge PROPERTIES COST 40)

foreach(case touch_play reload_keeps_progress close_while_saving idle_page two_tabs console_levels privacy_page repaint
             phone_back move_progress safe_area scroll_reuse first_frame)
  add_test(NAME web_${case} COMMAND ${PICTAVO_NODE} --test ${PICTAVO_WEB_TESTS_DIR}/${case}.mjs)
  set_tests_properties(web_${case} PROPERTIES LABELS web TIMEOUT 240 ENVIRONMENT "${PICTAVO_WEB_TEST_ENV}"
                       FIXTURES_REQUIRED pictavo_web_npm)
endforeach()
set_tests_properties(web_close_while_saving PROPERTIES COST 80)

# What a first visit and an update download, counted by the server (the worker is rewritten there).
add_test(NAME web_downloads COMMAND ${PICTAVO_NODE} --test ${PICTAVO_WEB_TESTS_DIR}/downloads.mjs)
set_tests_properties(web_downloads PROPERTIES LABELS web TIMEOUT 240 FIXTURES_REQUIRED pictavo_web_npm
                     ENVIRONMENT "${PICTAVO_WEB_TEST_ENV};PICTAVO_CMAKE=${CMAKE_COMMAND}")

# The same game in the other engines of phone browsers (tests/web/engine_play.mjs): WebKit (WebKitGTK's
# MiniBrowser through WebKitWebDriver under Xvfb) and Firefox ESR; each skips itself where its browser
# is not installed.
foreach(engine webkit firefox)
  add_test(NAME web_engine_${engine} COMMAND ${PICTAVO_NODE} --test ${PICTAVO_WEB_TESTS_DIR}/engine_play.mjs)
  set_tests_properties(web_engine_${engine} PROPERTIES LABELS web TIMEOUT 300 COST 60 FIXTURES_REQUIRED pictavo_web_npm
                       ENVIRONMENT "${PICTAVO_WEB_TEST_ENV};PICTAVO_ENGINE=${engine};PICTAVO_TEXT_RULES_DIR=${CMAKE_BINARY_DIR}/text_rules")
endforeach()
