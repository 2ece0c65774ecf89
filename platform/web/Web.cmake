# The browser build (preset "web"): the game as WebAssembly with the browser backend, and the
# static site around it in build/web/site: the page, the .js and .wasm, the packed assets, the web
# app manifest, the icons and the service worker.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/*.cpp)
add_library(pictavo_platform_web STATIC ${WEB_SOURCES})
target_link_libraries(pictavo_platform_web PUBLIC pictavo_engine)

set(PICTAVO_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(PICTAVO_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/platform/web)
file(GLOB_RECURSE PICTAVO_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)

# The assets as the page gets them (tools/web/pack_assets.py): packed into pictavo.data, but for the
# pictures of the folders of assets/Resources, which the site serves as files fetched when first
# drawn (the package holds only their size).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(PICTAVO_PACKED_ASSETS ${CMAKE_BINARY_DIR}/packed_assets)
set(PICTAVO_PACKED_STAMP ${CMAKE_BINARY_DIR}/packed_assets.stamp)
add_custom_command(OUTPUT ${PICTAVO_PACKED_STAMP}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/pack_assets.py
          ${CMAKE_CURRENT_SOURCE_DIR}/assets ${PICTAVO_PACKED_ASSETS} ${PICTAVO_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${PICTAVO_PACKED_STAMP}
  DEPENDS ${PICTAVO_ASSET_FILES} ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/pack_assets.py
  COMMENT "Laying out the assets for the page")
add_custom_target(pictavo_assets DEPENDS ${PICTAVO_PACKED_STAMP})

file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
add_executable(pictavo ${APP_SOURCES})
target_link_libraries(pictavo PRIVATE pictavo_game pictavo_platform_headless pictavo_platform_web)
target_compile_definitions(pictavo PRIVATE PICTAVO_HAS_WEB=1)
set_target_properties(pictavo PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PICTAVO_SITE_DIR}
                      LINK_DEPENDS "${PICTAVO_WEB_DIR}/browser.js;${PICTAVO_PACKED_STAMP}")
add_dependencies(pictavo pictavo_assets)
target_link_options(pictavo PRIVATE
  "SHELL:--js-library ${PICTAVO_WEB_DIR}/browser.js"
  "SHELL:--preload-file ${PICTAVO_PACKED_ASSETS}@/assets"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sINVOKE_RUN=0
  -sEXIT_RUNTIME=0
  -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']")

# The page and its companions, copied beside the game.
file(GLOB PICTAVO_SITE_FILES CONFIGURE_DEPENDS ${PICTAVO_WEB_DIR}/site/*)
add_custom_target(pictavo_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PICTAVO_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PICTAVO_WEB_DIR}/site ${PICTAVO_SITE_DIR}
  DEPENDS ${PICTAVO_SITE_FILES}
  COMMENT "Copying the page into ${PICTAVO_SITE_DIR}")
add_dependencies(pictavo pictavo_site)

# The offline copy, the manifest's icons and the browser tests live in their own files.
include(${CMAKE_CURRENT_SOURCE_DIR}/platform/web/Site.cmake OPTIONAL)
include(${CMAKE_CURRENT_SOURCE_DIR}/tests/web/WebTests.cmake OPTIONAL)
include(${CMAKE_CURRENT_SOURCE_DIR}/tests/web/input/Input.cmake OPTIONAL)
include(${CMAKE_CURRENT_SOURCE_DIR}/tests/web/text_rules/TextRules.cmake OPTIONAL)
