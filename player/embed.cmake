# Writes OUTPUT, a C++ file holding SCRIPT (the joined player script) as bytes, so that every
# executable carries the player it publishes and no copy at run time can go missing.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/embed_bytes.cmake")

file(READ "${SCRIPT}" hex HEX)
set(arrays "")
append_array(arrays player_script_bytes "${hex}")
file(WRITE "${OUTPUT}.tmp" "// Generated from the player script by player/embed.cmake; do not edit.
#include \"player/player_script.h\"

${arrays}
std::string_view player_script()
{
    return {reinterpret_cast<const char*>(player_script_bytes), sizeof player_script_bytes};
}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
