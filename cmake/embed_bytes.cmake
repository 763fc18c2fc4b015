# Shared by the build-time embedders (resources/embed.cmake, player/embed.cmake): turns a file's
# bytes, read with file(READ ... HEX), into a C++ byte array definition appended to `var`.
function(append_array var name hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
  set(${var} "${${var}}static const uint8_t ${name}[] = {\n${bytes}\n};\n" PARENT_SCOPE)
endfunction()
