#pragma once
// The HTML5 player script (player/vnplayer.js), embedded at build time.
#include <cstdint>
#include <string_view>

std::string_view player_script();
