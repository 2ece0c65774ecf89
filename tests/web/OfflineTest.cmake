# The offline copy played in headless Chromium (tests/web/offline.mjs): the first visit caches the
# site, a reload with the server stopped still starts the game, a rebuilt site replaces the cache.
# Needs node and `npm install` in tests/web (puppeteer-core); without them the test is skipped.
find_program(PICTAVO_OFFLINE_NODE NAMES node nodejs)
if(NOT PICTAVO_OFFLINE_NODE)
  message(STATUS "node not found: the offline test is left out (apt-get install nodejs)")
  return()
endif()
add_test(NAME web_offline
  COMMAND ${PICTAVO_OFFLINE_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/offline.mjs
          --site ${PICTAVO_SITE_DIR} --cmake ${CMAKE_COMMAND}
          --writer ${PICTAVO_WEB_DIR}/WriteServiceWorker.cmake --template ${PICTAVO_WEB_DIR}/sw.template.js)
set_tests_properties(web_offline PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 300
                     WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests/web)
