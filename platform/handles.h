#pragma once
// The plain value types and opaque handles every platform header shares. Handles are pointers
// to records the toolkit side owns; callers only pass them back.
#include <cstdint>

struct PlatformWindow;    // top-level window, dialog or child control
struct PlatformDc;        // device context on a window's backing surface
struct PlatformBitmap;    // device-dependent bitmap
struct PlatformPalette;   // logical palette
struct PlatformPen;       // geometric pen
struct PlatformCursor;    // mouse cursor

using WindowHandle = PlatformWindow*;
using DcHandle = PlatformDc*;
using BitmapHandle = PlatformBitmap*;
using PaletteHandle = PlatformPalette*;
using PenHandle = PlatformPen*;
using CursorHandle = PlatformCursor*;

// Right and bottom are excluded, as in every rectangle the drawing calls take.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A colour as 0x00BBGGRR, so that the tool can keep passing red, green and blue as separate bytes
// and the layer still has one value to compare and map.
using ColourRef = uint32_t;

constexpr ColourRef rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return ColourRef(red) | (ColourRef(green) << 8) | (ColourRef(blue) << 16);
}
constexpr uint8_t red_of(ColourRef c) { return uint8_t(c); }
constexpr uint8_t green_of(ColourRef c) { return uint8_t(c >> 8); }
constexpr uint8_t blue_of(ColourRef c) { return uint8_t(c >> 16); }

// Returned by pixel reads outside the surface or the clip rectangle.
constexpr ColourRef COLOUR_INVALID = 0xFFFFFFFFu;

// Message parameters carry two 16-bit halves (sizes, points, scroll code and thumb position,
// control id and notification); these pack and unpack them.
constexpr uintptr_t make_param(unsigned low, unsigned high) {
    return uintptr_t((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
constexpr unsigned param_low(uintptr_t p) { return unsigned(p & 0xFFFFu); }
constexpr unsigned param_high(uintptr_t p) { return unsigned((p >> 16) & 0xFFFFu); }
// Mouse coordinates are signed 16-bit halves: a point left of a captured window is negative.
constexpr int param_x(uintptr_t p) { return int(int16_t(uint16_t(p & 0xFFFFu))); }
constexpr int param_y(uintptr_t p) { return int(int16_t(uint16_t((p >> 16) & 0xFFFFu))); }
