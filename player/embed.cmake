# Writes OUTPUT, a C++ file holding player/vnplayer.js as bytes, so that every executable carries
# the player it publishes and no copy at run time can go missing.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/embed_bytes.cmake")

# The published script leaves out whole-line comments and indentation, which the size budget
# counts: the source keeps them for its readers.
file(READ "${SCRIPT}" source)
string(REGEX REPLACE "\n[ ]*//[^\n]*" "" source "${source}")
string(REGEX REPLACE "\n[ ]+" "\n" source "${source}")
file(WRITE "${OUTPUT}.js" "${source}")
file(READ "${OUTPUT}.js" hex HEX)
file(REMOVE "${OUTPUT}.js")
set(arrays "")
append_array(arrays player_script_bytes "${hex}")
file(WRITE "${OUTPUT}.tmp" "// Generated from player/vnplayer.js by player/embed.cmake; do not edit.
#include \"player/player_script.h\"

${arrays}
std::string_view player_script()
{
    return {reinterpret_cast<const char*>(player_script_bytes), sizeof player_script_bytes};
}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
