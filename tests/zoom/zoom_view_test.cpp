// The zoom editor's view arithmetic: where the picture shows, the rubber band's proportions and
// where a rectangle lands on screen at any scroll position.
#include <gtest/gtest.h>

#include <array>

#include "zoom/zoom_view.h"

namespace {

TEST(ZoomView, IsCentredAndShowsWhatFitsInsideTheMargin) {
    struct Case {
        uint32_t client_w, client_h, image_w, image_h;
        uint32_t view_w, view_h;
        int64_t left, top;
        uint32_t range_x, range_y;
    };
    const Case cases[] = {
        {500, 400, 300, 200, 300, 200, 100, 100, 0, 0},      // fits whole: no scrolling
        {500, 400, 1000, 800, 420, 320, 40, 40, 580, 480},   // scrolls both ways
        {500, 400, 420, 100, 420, 100, 40, 150, 0, 0},       // exactly the room left
        {500, 400, 421, 100, 420, 100, 40, 150, 1, 0},      {500, 400, 0, 0, 0, 0, 250, 200, 0, 0},   // no picture
        {60, 50, 300, 200, 0, 0, 30, 25, 300, 200},           // a client smaller than the margin shows nothing
        {500, 400, 100000, 10, 420, 10, 40, 195, 99580, 0},   // wider than 16 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image_w << "x" << c.image_h << " in " << c.client_w << "x" << c.client_h);
        const ZoomView view = zoom_view(c.client_w, c.client_h, c.image_w, c.image_h);
        EXPECT_EQ(view.width, c.view_w);
        EXPECT_EQ(view.height, c.view_h);
        EXPECT_EQ(view.left, c.left);
        EXPECT_EQ(view.top, c.top);
        EXPECT_EQ(view.range_x(), c.range_x);
        EXPECT_EQ(view.range_y(), c.range_y);
    }
}

// Fitted, a picture larger than the room is scaled down whole into it, the side that meets the
// room first filled; one that fits stays at 100 %. Nothing scrolls.
TEST(ZoomView, AFittedPictureShowsWholeInTheRoom) {
    struct Case {
        uint32_t client_w, client_h, image_w, image_h;
        uint32_t shown_w, shown_h;
        int64_t left, top;
    };
    const Case cases[] = {
        {500, 400, 300, 200, 300, 200, 100, 100},   // fits: 100 %
        {500, 400, 1000, 800, 400, 320, 50, 40},    // the height meets the room first
        {500, 400, 2000, 500, 420, 105, 40, 147},   // the width does
        {500, 400, 100000, 10, 420, 1, 40, 199},    // a side never below 1 pixel
        {500, 400, 421, 100, 420, 99, 40, 150},     // one pixel too wide
        {60, 50, 300, 200, 0, 0, 30, 25},           // no room: nothing shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image_w << "x" << c.image_h << " in " << c.client_w << "x" << c.client_h);
        const ZoomView view = zoom_view(c.client_w, c.client_h, c.image_w, c.image_h, true);
        EXPECT_EQ(view.shown_width, c.shown_w);
        EXPECT_EQ(view.shown_height, c.shown_h);
        EXPECT_EQ(view.width, c.shown_w);
        EXPECT_EQ(view.height, c.shown_h);
        EXPECT_EQ(view.left, c.left);
        EXPECT_EQ(view.top, c.top);
        EXPECT_EQ(view.range_x(), 0u);
        EXPECT_EQ(view.range_y(), 0u);
    }
}

// A picture pixel and its shown place map both ways, rectangles included, with no division by a
// side of 0.
TEST(ZoomView, FittedPositionsMapToPicturePixels) {
    const ZoomView view = zoom_view(500, 400, 1000, 800, true);   // 400 x 320 at (50, 40)
    EXPECT_TRUE(view.scaled());
    EXPECT_EQ(view.shown_x(1000), 400);
    EXPECT_EQ(view.picture_x(400), 1000);
    EXPECT_EQ(view.picture_y(140), 350);
    const ZoomOnScreen at = zoom_on_screen(view, 0, 0, 125, 150, 375, 350);
    EXPECT_EQ((std::array<int64_t, 4>{at.left, at.top, at.right, at.bottom}),
              (std::array<int64_t, 4>{100, 100, 200, 180}));
    EXPECT_FALSE(zoom_view(500, 400, 300, 200, true).scaled());
    const ZoomView none = zoom_view(60, 50, 300, 200, true);
    EXPECT_EQ(none.picture_x(10), 0);
    EXPECT_EQ(none.shown_x(10), 0);
}

TEST(ZoomView, DragsStartOnlyStrictlyInside) {
    const ZoomView view = zoom_view(500, 400, 300, 200);   // (100, 100)-(400, 300)
    EXPECT_TRUE(view.holds(101, 101));
    EXPECT_TRUE(view.holds(399, 299));
    EXPECT_FALSE(view.holds(100, 150));
    EXPECT_FALSE(view.holds(400, 150));
    EXPECT_FALSE(view.holds(150, 300));
}

TEST(ZoomView, TheBandKeepsThePictureProportionsInsideTheView) {
    // A 400 x 300 picture in 500 x 400: the view is (50, 50)-(450, 350).
    const ZoomView view = zoom_view(500, 400, 400, 300);
    struct Case {
        ZoomBand drawn, kept;
    };
    const Case cases[] = {
        {{100, 100, 200, 120}, {100, 100, 200, 175}},   // 100 wide gives 75 high
        {{200, 200, 100, 180}, {200, 200, 100, 125}},   // up and left
        {{100, 100, 100, 300}, {100, 100, 100, 100}},   // no width, no height
        {{400, 300, 600, 500}, {400, 300, 449, 337}},   // held at the right edge: 50 wide, 37 high, 49 wide
        {{100, 300, 600, 320}, {100, 300, 166, 350}},   // held at the bottom: 50 high, then 66 wide
        {{440, 100, 0, 100}, {440, 100, 107, 350}},     // 390 left gives 292 down, held at 250, so 333 left
    };
    for (const Case& c : cases) {
        ZoomBand band = c.drawn;
        zoom_constrain_band(view, &band);
        SCOPED_TRACE(testing::Message() << "drawn to (" << c.drawn.right << ", " << c.drawn.bottom << ")");
        EXPECT_EQ(band.left, c.kept.left);
        EXPECT_EQ(band.top, c.kept.top);
        EXPECT_EQ(band.right, c.kept.right);
        EXPECT_EQ(band.bottom, c.kept.bottom);
        EXPECT_GE(band.right, view.left);
        EXPECT_LE(band.right, view.right());
        EXPECT_GE(band.bottom, view.top);
        EXPECT_LE(band.bottom, view.bottom());
    }
}

TEST(ZoomView, RectanglesAreCutToTheViewWithoutWrapping) {
    // A 1000 x 800 picture: the view (40, 40)-(460, 360) shows 420 x 320 of it.
    const ZoomView view = zoom_view(500, 400, 1000, 800);
    struct Case {
        const char* what;
        uint32_t scroll_x, scroll_y, left, top, right, bottom;
        bool visible;
        int64_t shown_left, shown_top, shown_right, shown_bottom;
    };
    const Case cases[] = {
        {"inside", 0, 0, 10, 20, 110, 95, true, 50, 60, 150, 135},
        {"starts left of and above the scrolled view", 500, 400, 100, 300, 600, 500, true, 40, 40, 140, 140},
        {"wider and taller than the view on both sides", 200, 200, 10, 10, 990, 790, true, 40, 40, 460, 360},
        {"wholly left of the scrolled view", 500, 0, 10, 10, 400, 100, false, 0, 0, 0, 0},
        {"wholly below the view", 0, 0, 10, 400, 100, 500, false, 0, 0, 0, 0},
        {"touches the view's left edge", 100, 0, 10, 10, 100, 100, true, 40, 50, 40, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZoomOnScreen at = zoom_on_screen(view, c.scroll_x, c.scroll_y, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(at.left, 40 + int64_t{c.left} - c.scroll_x);
        EXPECT_EQ(at.bottom, 40 + int64_t{c.bottom} - c.scroll_y);
        ASSERT_EQ(at.visible, c.visible);
        if (!c.visible) continue;
        EXPECT_EQ(at.shown_left, c.shown_left);
        EXPECT_EQ(at.shown_top, c.shown_top);
        EXPECT_EQ(at.shown_right, c.shown_right);
        EXPECT_EQ(at.shown_bottom, c.shown_bottom);
    }
}

TEST(ZoomView, FarPositionsOfAWidePictureStaySigned) {
    // A picture 300000 pixels wide scrolled near its end: a rectangle near its start lies far to
    // the left, and one near the end shows.
    const ZoomView view = zoom_view(500, 400, 300000, 100);
    const ZoomOnScreen early = zoom_on_screen(view, 299000, 0, 5, 5, 50, 50);
    EXPECT_FALSE(early.visible);
    EXPECT_EQ(early.left, 40 + 5 - 299000);
    const ZoomOnScreen late = zoom_on_screen(view, 299000, 0, 299100, 5, 299200, 50);
    EXPECT_TRUE(late.visible);
    EXPECT_EQ(late.shown_left, 140);
    EXPECT_EQ(late.shown_right, 240);
}

}   // namespace
