# The same sources give the same site, byte for byte: the package id emscripten draws at random at
# every link is made from the package's contents (platform/web/StablePackageId.cmake).
add_custom_command(TARGET pictavo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DJS=${PICTAVO_SITE_DIR}/pictavo.js -DDATA=${PICTAVO_SITE_DIR}/pictavo.data
          -P ${PICTAVO_WEB_DIR}/StablePackageId.cmake
  VERBATIM)

# The offline copy of the site: after the game is linked and the page copied, the service worker is
# written into the site from platform/web/sw.template.js with the list of the site's files, the hash
# of each, and a version hashed from that list (platform/web/WriteServiceWorker.cmake). It runs on
# every build, so a changed page or asset is a new version even when the game did not relink; the
# worker file is only rewritten when it changes.
add_custom_target(pictavo_offline ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${PICTAVO_SITE_DIR} -DTEMPLATE=${PICTAVO_WEB_DIR}/sw.template.js
          -P ${PICTAVO_WEB_DIR}/WriteServiceWorker.cmake
  COMMENT "Writing the service worker into ${PICTAVO_SITE_DIR}"
  VERBATIM)
add_dependencies(pictavo_offline pictavo pictavo_site)

include(${CMAKE_CURRENT_SOURCE_DIR}/tests/web/OfflineTest.cmake OPTIONAL)
