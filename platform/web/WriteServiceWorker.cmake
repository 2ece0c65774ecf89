# Writes the site's service worker: cmake -DSITE=DIR -DTEMPLATE=FILE -P WriteServiceWorker.cmake
# Lists every file of the site folder (but the worker itself and hidden files) with the first 16 hex
# digits of its SHA-256, which the worker checks each download against and keeps unchanged files by
# across versions, and names the version after a hash of that list and of the template: a change to
# any of them is a new worker, and the same files give the same worker, byte for byte. The worker is
# rewritten only when it changes.
cmake_minimum_required(VERSION 3.20)
if(NOT IS_DIRECTORY "${SITE}" OR NOT EXISTS "${TEMPLATE}")
  message(FATAL_ERROR "WriteServiceWorker: needs -DSITE=<site folder> and -DTEMPLATE=<sw template>")
endif()
file(REAL_PATH "${SITE}" SITE)

file(GLOB_RECURSE files RELATIVE "${SITE}" LIST_DIRECTORIES false "${SITE}/*")
list(FILTER files EXCLUDE REGEX "(^|/)\\.")
list(REMOVE_ITEM files "sw.js")
list(SORT files)
if(NOT "index.html" IN_LIST files)
  message(FATAL_ERROR "WriteServiceWorker: no index.html in ${SITE}")
endif()

file(SHA256 "${TEMPLATE}" digest)
set(manifest "template ${digest}\n")
set(entries "")
foreach(file IN LISTS files)
  if(file MATCHES "[\"\\\\?#%]")
    message(FATAL_ERROR "WriteServiceWorker: a file name the worker cannot hold: ${file}")
  endif()
  file(SHA256 "${SITE}/${file}" digest)
  string(SUBSTRING "${digest}" 0 16 digest)
  string(APPEND manifest "${file} ${digest}\n")
  list(APPEND entries "\"${file}\": \"${digest}\"")
endforeach()
string(SHA256 version "${manifest}")
string(SUBSTRING "${version}" 0 16 PICTAVO_SITE_VERSION)
# The page's folder address ("./", the manifest's start_url) is answered with index.html.
string(JOIN ",\n  " PICTAVO_SITE_FILES ${entries})
set(PICTAVO_SITE_FILES "{\n  ${PICTAVO_SITE_FILES},\n}")

configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY NEWLINE_STYLE UNIX)
message(STATUS "Service worker ${PICTAVO_SITE_VERSION}: ${SITE}/sw.js")
