/*
 * Sets or clears the automatic transition flag from two facts, whether the document has media
 * records and whether its thumbnail holds picture bytes, with one function per kind of change.
 */
#include "model/default_transition.h"

#include "model/document.h"

bool has_thumbnail_picture(const Document* doc) { return doc->thumbnail && !doc->thumbnail->data.empty(); }

void transition_follow_frames(Document* doc) {
    const bool animation = !doc->media.empty();
    if (has_thumbnail_picture(doc)) return;
    info_set_automatic_transition(doc, animation);
}

void transition_follow_thumbnail(Document* doc) {
    const bool animation = !doc->media.empty(), thumbnail = has_thumbnail_picture(doc);
    if (thumbnail && !animation) return;
    info_set_automatic_transition(doc, animation && !thumbnail);
}
