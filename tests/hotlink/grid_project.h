#pragma once
// An animation of `frames` frames laid out as `tracks` × `columns`, for the hotlink engine tests.
#include <memory>

#include "model/document.h"
#include "model/media.h"
#include "sample_projects.h"

inline std::unique_ptr<Document> grid_project(int frames, uint16_t tracks, uint16_t columns)
{
    auto doc = document_new();
    add_animation(*doc, frames, 40);
    std::span<uint8_t> layout = media_layout(doc.get(), MEDIA_ANIMATION);
    store_be16(layout.data() + 7, columns);
    store_be16(layout.data() + 9, tracks);
    return doc;
}
