# Puts the browser build's page together in SITE_DIR: rotorfall.js, .wasm and .data copied under
# names that carry their content hash (a browser may cache them for good; a new build has new
# names), and index.html, the one file never cached, naming them.
file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR})
foreach(ext js wasm data)
  file(SHA256 ${BUILD_DIR}/rotorfall.${ext} hash)
  string(SUBSTRING ${hash} 0 16 hash)
  set(name_${ext} rotorfall.${hash}.${ext})
  file(COPY_FILE ${BUILD_DIR}/rotorfall.${ext} ${SITE_DIR}/${name_${ext}})
endforeach()
set(ROTORFALL_JS ${name_js})
set(ROTORFALL_WASM ${name_wasm})
set(ROTORFALL_DATA ${name_data})
configure_file(${WEB_DIR}/index.html ${SITE_DIR}/index.html @ONLY)
