#pragma once
// What every tool window does around its drawing: measure the display depth, make the 8-bit
// palette from resource bitmap 300 on the first paint, realise it before drawing, and give the
// pane back when the window goes.
#include <memory>

#include "imaging/pane.h"

// Begins painting with the context kept in the pane's dc; measures the depth on the first paint
// and, on an 8-bit display, makes the pane palette once and realises it. False when the window
// gave no context (the pane's dc stays null).
bool begin_pane_paint(Pane* pane);
// Ends painting and clears the pane's dc.
void end_pane_paint(Pane* pane);
// Selects and realises the pane palette (mouse handlers do this before they draw); nothing on
// displays deeper than 8 bits, where no palette exists.
void realise_pane_palette(Pane* pane);
// Deletes the palette and the loaded bitmaps, then the pane; the slot becomes empty.
void free_pane(std::unique_ptr<Pane>& slot);
