# Writes OUTPUT, a C++ file holding every committed resource as a byte array plus the table that
# platform/resources.cpp searches. Run at build time so that a changed resource file rebuilds it.
# Bitmap files lose their 14-byte file header and cursor files are cut down to hot spot + image,
# so that the bytes are what a resource section holds.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/embed_bytes.cmake")

set(arrays "")
set(table "")
foreach(kind bitmap font icon cursor)
  if(kind STREQUAL "bitmap")
    file(GLOB files "${RESOURCE_DIR}/bitmaps/*.bmp")
  elseif(kind STREQUAL "font")
    file(GLOB files "${RESOURCE_DIR}/fonts/*.pfnt")
  elseif(kind STREQUAL "icon")
    file(GLOB files "${RESOURCE_DIR}/icons/*.ico")
  else()
    file(GLOB files "${RESOURCE_DIR}/cursors/*.cur")
  endif()
  list(SORT files COMPARE NATURAL)
  foreach(path IN LISTS files)
    get_filename_component(id "${path}" NAME_WE)
    if(NOT id MATCHES "^[0-9]+$")
      message(FATAL_ERROR "resource file name is not a number: ${path}")
    endif()
    if(kind STREQUAL "bitmap")
      file(READ "${path}" hex OFFSET 14 HEX)
    elseif(kind STREQUAL "cursor")
      # A .cur file: 6-byte directory header, one 16-byte entry whose bytes 4..7 are the hot
      # spot, then the image at offset 22.
      file(READ "${path}" hotspot OFFSET 10 LIMIT 4 HEX)
      file(READ "${path}" image OFFSET 22 HEX)
      set(hex "${hotspot}${image}")
    else()
      file(READ "${path}" hex HEX)
    endif()
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    append_array(arrays "${kind}_${id}" "${hex}")
    string(APPEND table "    {ResourceType::${kind}, ${id}, ${kind}_${id}, ${size}},\n")
  endforeach()
endforeach()

file(WRITE "${OUTPUT}.tmp" "// Generated from the files in resources/ by resources/embed.cmake; do not edit.
#include \"resources/embedded.h\"

${arrays}
const EmbeddedResource embedded_resources[] = {
${table}};
const size_t embedded_resource_count = sizeof embedded_resources / sizeof embedded_resources[0];
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
