/*
 * Declares the templates as extern because a const object at namespace scope is otherwise private
 * to its source file; a definition must see its declaration here to be linkable elsewhere.
 */
#pragma once
// The eight dialog templates of the tool.
#include "platform/dialog_template.h"

extern const DialogTemplate DIALOG_ANIMATION_OPTIONS;    // 123
extern const DialogTemplate DIALOG_IMAGE_EFFECTS;        // 124
extern const DialogTemplate DIALOG_FILE_OPTIONS;         // 125
extern const DialogTemplate DIALOG_TRANSITION_OPTIONS;   // 126
extern const DialogTemplate DIALOG_HOTLINK_PROPERTIES;   // 127
extern const DialogTemplate DIALOG_ADD_FRAMES;           // 128
extern const DialogTemplate DIALOG_ZOOM_FRAMES;          // 129
extern const DialogTemplate DIALOG_ZOOM_SIZES;           // 130
