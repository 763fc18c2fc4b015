/*
 * Checks when the document's automatic transition flag follows its contents. Each test builds a
 * document with or without frames and a thumbnail, calls transition_follow_frames or
 * transition_follow_thumbnail as after an edit, and reads the flag from the stored file
 * information. Frames decide the flag only while there is no thumbnail picture, whereas adding or
 * deleting the thumbnail of an animation sets it either way.
 */
#include <gtest/gtest.h>

#include "model/byte_order.h"
#include "model/default_transition.h"
#include "model/document.h"
#include "model/media.h"
#include "sample_projects.h"

namespace {

// A thumbnail record can exist without a picture, as thumbnail_reset leaves it, and must then
// count as no thumbnail.
enum class Thumbnail { None, RecordWithoutPicture, Picture };

bool automatic(const Document* doc) {
    return load_be32(doc->info->image.data() + info_field::flags) & INFO_AUTOMATIC_TRANSITION;
}

TEST(DefaultTransition, FramesChangeItOnlyWithoutAThumbnailPicture) {
    struct Case {
        const char* what;
        Thumbnail thumbnail;
        bool frames, automatic_before, automatic_after;
    };
    const Case cases[] = {
        {"an animation alone starts by itself", Thumbnail::None, true, false, true},
        {"a thumbnail keeps a chosen automatic start", Thumbnail::Picture, true, true, true},
        {"a thumbnail keeps a click", Thumbnail::Picture, true, false, false},
        {"a record without picture is no thumbnail", Thumbnail::RecordWithoutPicture, true, false, true},
        {"nothing left waits for a click", Thumbnail::None, false, true, false},
        {"a lone thumbnail is left alone", Thumbnail::Picture, false, true, true},
    };
    for (const Case& c : cases) {
        auto doc = document_new();
        if (c.frames) add_animation(*doc, 3, 40);
        const std::vector<uint8_t> picture = fake_jpeg(60);
        if (c.thumbnail == Thumbnail::RecordWithoutPicture) {
            ASSERT_EQ(thumbnail_reset(doc.get()), 0);
        } else if (c.thumbnail == Thumbnail::Picture) {
            ASSERT_EQ(thumbnail_set_data(doc.get(), picture.data(), picture.size(), THUMB_JPEG), 0);
        }
        // Set after the frames and the thumbnail, so that each case starts from its own value
        // whatever the set-up did to the flag.
        info_set_automatic_transition(doc.get(), c.automatic_before);
        transition_follow_frames(doc.get());
        EXPECT_EQ(automatic(doc.get()), c.automatic_after) << c.what;
    }
}

TEST(DefaultTransition, AThumbnailMakesAnAnimationWaitForAClick) {
    auto doc = document_new();
    add_animation(*doc, 2, 40);
    info_set_automatic_transition(doc.get(), true);
    const std::vector<uint8_t> picture = fake_jpeg(60);
    ASSERT_EQ(thumbnail_set_data(doc.get(), picture.data(), picture.size(), THUMB_JPEG), 0);
    transition_follow_thumbnail(doc.get());
    EXPECT_FALSE(automatic(doc.get()));
    // A null path removes the thumbnail, which leaves the animation alone and lets it start by
    // itself again.
    ASSERT_EQ(thumbnail_load_file(doc.get(), nullptr), 0);   // deleted
    transition_follow_thumbnail(doc.get());
    EXPECT_TRUE(automatic(doc.get()));
}

}   // namespace
