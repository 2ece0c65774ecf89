# Gives the game's asset package an id made from its contents: cmake -DJS=pictavo.js -DDATA=pictavo.data
# -P StablePackageId.cmake. Emscripten's file packager writes a random package id into the script at
# every link (it names the package in the browser's preload cache, which the game does not use), so
# the same sources linked twice gave a different pictavo.js, a new service worker version and a
# whole site downloaded again. The id becomes the package's SHA-256 in the id's own shape.
cmake_minimum_required(VERSION 3.20)
if(NOT EXISTS "${JS}" OR NOT EXISTS "${DATA}")
  message(FATAL_ERROR "StablePackageId: needs -DJS=<the game's script> and -DDATA=<its package>")
endif()
file(READ "${JS}" script)
set(hex "[0-9a-f]")
set(uuid "${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}")
string(REGEX MATCHALL "\"package_uuid\":\"${uuid}\"" found "${script}")
list(LENGTH found count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "StablePackageId: ${JS} holds ${count} package ids, not one")
endif()
file(SHA256 "${DATA}" digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id "${digest}")
string(REPLACE "${found}" "\"package_uuid\":\"${id}\"" script "${script}")
file(WRITE "${JS}" "${script}")
