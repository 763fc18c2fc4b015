#pragma once
// An animation of `frames` frames laid out as `tracks` × `columns`, for the hotlink engine tests.
#include <memory>

#include "model/animation_settings.h"
#include "model/document.h"
#include "model/media.h"
#include "sample_projects.h"

inline std::unique_ptr<Document> grid_project(int frames, uint16_t tracks, uint16_t columns) {
    auto doc = document_new();
    add_animation(*doc, frames, 40);
    AnimationLayout layout = layout_of(doc.get(), MEDIA_ANIMATION);
    layout.columns = columns;
    layout.tracks = tracks;
    layout_store(doc.get(), MEDIA_ANIMATION, layout);
    return doc;
}
