#pragma once
// The HTML5 player script (vnplayer.js, joined from the modules in player/src), embedded at build time.
#include <cstdint>
#include <string_view>

std::string_view player_script();
