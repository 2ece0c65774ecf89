# The offline copy of the site: after the game is linked and the page copied, the service worker is
# written into the site from platform/web/sw.template.js with the list of the site's files and a
# version hashed from their contents (platform/web/WriteServiceWorker.cmake). It runs on every build,
# so a changed page or asset is a new version even when the game did not relink; the worker file is
# only rewritten when it changes.
add_custom_target(pictavo_offline ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${PICTAVO_SITE_DIR} -DTEMPLATE=${PICTAVO_WEB_DIR}/sw.template.js
          -P ${PICTAVO_WEB_DIR}/WriteServiceWorker.cmake
  COMMENT "Writing the service worker into ${PICTAVO_SITE_DIR}"
  VERBATIM)
add_dependencies(pictavo_offline pictavo pictavo_site)

include(${CMAKE_CURRENT_SOURCE_DIR}/tests/web/OfflineTest.cmake OPTIONAL)
