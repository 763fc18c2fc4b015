#pragma once
// The transition the tool sets by itself until the user chooses one in Transition Options. A
// thumbnail record that holds no picture (Image Effects opened on a project without one leaves
// such a record) is no thumbnail here: the player has nothing to show before the animation.
#include "model/records.h"

// A thumbnail record with picture bytes.
bool has_thumbnail_picture(const Document* doc);

// After the animation's frames changed (import, deletion, zoom generation): an animation without
// a thumbnail starts by itself, a project with neither waits for a click, and with a thumbnail the
// transition stays as it is.
void transition_follow_frames(Document* doc);

// After the thumbnail changed (opened or deleted): with an animation the player starts it by
// itself unless a thumbnail waits for a click first; with neither the flag is cleared, and a lone
// thumbnail leaves it alone.
void transition_follow_thumbnail(Document* doc);
