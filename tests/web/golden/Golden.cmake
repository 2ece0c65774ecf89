# The browser build against the desktop one, screen by screen (compare.mjs): a CTest test labelled
# "web". It needs the desktop game too, from the release preset unless PICTAVO_DESKTOP_BINARY names
# another; without it the test fails and says so.
set(PICTAVO_DESKTOP_BINARY ${CMAKE_CURRENT_SOURCE_DIR}/build/release/pictavo CACHE FILEPATH
    "The desktop game the browser build's screens are compared with")
find_program(PICTAVO_NODE node)
add_test(NAME web_golden
         COMMAND ${PICTAVO_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/golden/compare.mjs
                 ${PICTAVO_DESKTOP_BINARY} ${PICTAVO_SITE_DIR})
set_tests_properties(web_golden PROPERTIES LABELS web TIMEOUT 400)
