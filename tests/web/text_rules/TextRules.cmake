# The browser's text rules against the shared table of cases: a small program built with the web
# preset, and a CTest test (label "web") that runs it in headless Chromium.
set(PICTAVO_TEXT_RULES_DIR ${CMAKE_BINARY_DIR}/text_rules)
set(PICTAVO_TEXT_RULES_SRC ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/text_rules)
set(PICTAVO_TEXT_RULES_TABLE ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/text_rules.json)

add_executable(text_rules_check ${PICTAVO_TEXT_RULES_SRC}/TextRulesCheck.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/TextRulesCases.cpp)
target_include_directories(text_rules_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
target_link_libraries(text_rules_check PRIVATE pictavo_platform_web pictavo_engine)
set_target_properties(text_rules_check PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PICTAVO_TEXT_RULES_DIR}
                      LINK_DEPENDS "${PICTAVO_WEB_DIR}/browser.js;${PICTAVO_TEXT_RULES_TABLE}")
target_link_options(text_rules_check PRIVATE
  "SHELL:--js-library ${PICTAVO_WEB_DIR}/browser.js"
  "SHELL:--embed-file ${PICTAVO_TEXT_RULES_TABLE}@/text_rules.json"
  -sEXIT_RUNTIME=1
  -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']")
add_custom_command(TARGET text_rules_check POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PICTAVO_TEXT_RULES_SRC}/index.html ${PICTAVO_TEXT_RULES_DIR}/index.html)

enable_testing()
find_program(PICTAVO_NODE node)
add_test(NAME web_text_rules
         COMMAND ${PICTAVO_NODE} ${PICTAVO_TEXT_RULES_SRC}/run.mjs ${PICTAVO_TEXT_RULES_DIR})
set_tests_properties(web_text_rules PROPERTIES LABELS web TIMEOUT 120)

include(${CMAKE_CURRENT_SOURCE_DIR}/tests/web/golden/Golden.cmake OPTIONAL)
