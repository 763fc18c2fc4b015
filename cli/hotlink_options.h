#pragma once
// Reading the options of `zpk hotlink` into the engine's plain values; each reader gives an
// empty error when its option made sense, else the one line to show.
#include <cstdint>
#include <optional>
#include <string>

#include "cli/args.h"
#include "hotlink/hotlink_edit.h"

// A whole non-negative decimal number of the option, within `largest`.
std::optional<uint32_t> number_option(const ParsedArgs& parsed, const std::string& name, uint32_t largest,
                                      std::string* error);

// The frame of --frame, which must exist in the document's animation.
std::optional<uint32_t> frame_option(Document* doc, const ParsedArgs& parsed, std::string* error);

// --rect X,Y,W,H on `frame`: ten-thousandths as stored, or pixels of the decoded frame with
// --pixels. The rectangle must lie inside the picture with both sides above 3 ten-thousandths.
std::optional<HotlinkRect> rect_option(Document* doc, uint32_t frame, const ParsedArgs& parsed, std::string* error);

// --file NAME or --url URL [--target FRAME]; texts as the properties dialog holds them.
std::optional<HotlinkAction> action_options(const ParsedArgs& parsed, std::string* error);

// --copy column|row|all; HOTLINK_COPY_NONE without it.
std::optional<HotlinkCopy> copy_option(const ParsedArgs& parsed, std::string* error);
