// The gallery: one window with every resource bitmap at its natural size, each labelled with its
// id in the bitmap font, a line of bitmap text and the keyed pictures over the texture; saved as
// a PNG in the build tree for people to look at.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/dib.h"
#include "imaging/display_bitmaps.h"
#include "imaging/display_lines.h"
#include "imaging/display_text.h"
#include "pane_fixture.h"
#include "platform/resources.h"

namespace {

struct Gallery : PaneFixture {
    void SetUp() override { open(1000, 700); }
};

TEST_F(Gallery, ShowsEveryResourceBitmap) {
    fill(rgb(236, 238, 241));
    const int margin = 12, right_edge = 1000 - margin;
    int x = margin, y = margin, row_height = 0;
    std::vector<std::pair<int, Rect>> placed;
    for (const int id : resource_ids(ResourceType::bitmap)) {
        BitmapHandle bitmap = pane_bitmap(&pane, id, nullptr);
        ASSERT_NE(bitmap, nullptr) << id;
        const int w = bitmap_width(bitmap), h = bitmap_height(bitmap) + 12;
        if (x + w > right_edge) {
            x = margin;
            y += row_height + 8;
            row_height = 0;
        }
        draw_bitmap_text(&pane, x, y, 60, 64, 72, std::to_string(id));
        draw_resource_bitmap(&pane, x, y + 12, -1, -1, id);
        placed.emplace_back(id, Rect{x, y + 12, x + w, y + h});
        x += std::max(w, bitmap_text_width(&pane, std::to_string(id))) + 10;
        row_height = std::max(row_height, h);
    }
    y += row_height + 14;
    draw_bitmap_text(&pane, margin, y, 40, 44, 52,
                     "Qor Varnelio - The quick brown fox jumps over the lazy dog. 0123456789");
    draw_bitmap_text(&pane, margin, y + 14, 40, 44, 52,
                     "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|} ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
    // The composite pictures as the tool shows them: keyed over the texture, joined by arrows.
    const int band = y + 34;
    tile_bitmap(&pane, 0, 64, margin, band, 600, band + 90, 204);
    draw_resource_keyed(&pane, margin + 20, band + 12, 0, 0, 255, 234);
    draw_resource_keyed(&pane, margin + 260, band + 15, 0, 0, 255, 235);
    draw_arrow(&pane, margin + 95, band + 45, margin + 250, band + 45, 7, 1, 24, 24, 24, false, true);
    draw_arrow(&pane, margin + 95, band + 46, margin + 250, band + 46, 7, 1, 235, 235, 235, false, true);

    // Every bitmap landed where it was placed, at its size: corners and centre match the
    // resource's own pixels (the keyed band and the texts lie elsewhere).
    for (const auto& [id, r] : placed) {
        Dib dib;
        ASSERT_EQ(dib_parse(find_resource(ResourceType::bitmap, id), dib), DIB_OK);
        const int points[][2] = {{0, 0},
                                 {dib.width - 1, 0},
                                 {0, dib.height - 1},
                                 {dib.width - 1, dib.height - 1},
                                 {dib.width / 2, dib.height / 2}};
        for (const auto& p : points) {
            const DibColour c = dib_pixel(dib, p[0], p[1]);
            EXPECT_EQ(at(r.left + p[0], r.top + p[1]), rgb(c.red, c.green, c.blue)) << id;
        }
    }
    // The tool's bitmaps, listed by hand: 200-235 and the splash screen 500, each with its 8-bit
    // form 100 higher; each shown whole inside the window.
    std::vector<int> expected_ids = {500, 600};
    for (int id = 200; id <= 235; ++id) expected_ids.insert(expected_ids.end(), {id, id + 100});
    std::vector<int> shown_ids;
    for (const auto& [id, r] : placed) {
        shown_ids.push_back(id);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1000 && r.bottom <= 700) << id << " is cut off";
    }
    std::sort(expected_ids.begin(), expected_ids.end());
    std::sort(shown_ids.begin(), shown_ids.end());
    EXPECT_EQ(shown_ids, expected_ids);
    const std::string path = VARNELIO_GALLERY_PNG;
    ASSERT_TRUE(test_save_png(pane.window, path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

}   // namespace
