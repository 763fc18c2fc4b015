/*
 * Checks zoom rectangles and turns them into one flat list of steps. The whole table is checked
 * before any step is planned, because the box arithmetic subtracts unsigned edges and relies on
 * them lying inside the picture. Each rectangle runs from the full picture at step 0 through its
 * intermediate boxes to the exact rectangle, then on to pads up to the common column count. Linear
 * and trigonometric boxes follow from the step number alone, geometric ones from the box before.
 */
#include "zoom/zoom_plan.h"

#include <algorithm>
#include <cmath>

namespace {

// The stored images keep this exact arithmetic: the divisions are unsigned and truncating, their
// results held in single precision, the sine taken in double precision of this constant.
constexpr double QUARTER_TURN = 1.57079632675;

struct Box {
    uint32_t left, top, right, bottom;
};

// Note: right and bottom come from W - j x d in floating point; above 2^24 pixels W itself may
// round up, so both are held to the picture, which no crop may leave.
Box held_to_picture(Box box, uint32_t width, uint32_t height) {
    box.right = std::min(box.right, width);
    box.bottom = std::min(box.bottom, height);
    return box;
}

// Moves each edge by a whole number of pixels per step, as the division truncates first. With left
// = 100 and frames = 2, s is 3 and dl is 33, so steps 0, 1 and 2 start at 0, 33 and 66; the last
// step is set to 100 by plan_rectangle, which takes up the remainder.
Box linear_box(const ZoomRectangle& r, uint32_t width, uint32_t height, uint32_t j) {
    const uint32_t s = uint32_t{r.frames} + 1;
    const float dl = static_cast<float>(r.left / s), dr = static_cast<float>((width - r.right) / s);
    const float dt = static_cast<float>(r.top / s), db = static_cast<float>((height - r.bottom) / s);
    const float fj = static_cast<float>(j);
    return {static_cast<uint32_t>(fj * dl), static_cast<uint32_t>(fj * dt),
            static_cast<uint32_t>(static_cast<float>(width) - fj * dr),
            static_cast<uint32_t>(static_cast<float>(height) - fj * db)};
}

Box trigonometric_box(const ZoomRectangle& r, uint32_t width, uint32_t height, uint32_t j) {
    // One more than the last step's number, so the sine stays below 1. With frames = 1, t is 3 and
    // step 1 gives q of about 0.5, half the way to the rectangle.
    const uint32_t t = uint32_t{r.frames} + 2;
    const float dl = static_cast<float>(r.left), dr = static_cast<float>(width - r.right);
    const float dt = static_cast<float>(r.top), db = static_cast<float>(height - r.bottom);
    const double q = std::sin(static_cast<double>(j) * QUARTER_TURN / static_cast<double>(t));
    return {static_cast<uint32_t>(dl * q), static_cast<uint32_t>(q * dt),
            static_cast<uint32_t>(static_cast<double>(width) - q * dr),
            static_cast<uint32_t>(static_cast<double>(height) - q * db)};
}

// Half-way from `box` to the rectangle, truncating.
Box geometric_next(const Box& box, const ZoomRectangle& r) {
    // The sum is taken in 64 bits, so two large edges cannot wrap before they are halved.
    auto half = [](uint64_t a, uint64_t b) { return static_cast<uint32_t>((a + b) / 2); };
    return {half(r.left, box.left), half(r.top, box.top), half(box.right, r.right), half(box.bottom, r.bottom)};
}

void plan_rectangle(const ZoomRectangle& r, uint32_t index, uint32_t width, uint32_t height, uint32_t columns,
                    std::vector<ZoomStep>* steps) {
    const uint32_t own = uint32_t{r.frames} + 2;
    Box carried{0, 0, width, height};
    for (uint32_t j = 0; j < columns; ++j) {
        ZoomStep step{index, j, j >= own, 0, 0, 0, 0, r.level};
        if (!step.pad) {
            Box box = carried;
            // The last own step takes the rectangle itself for every progression; the formulas
            // truncate or stop short and would miss its edges.
            if (j + 1 == own)
                box = {r.left, r.top, r.right, r.bottom};
            else if (r.progression == ZOOM_LINEAR)
                box = held_to_picture(linear_box(r, width, height, j), width, height);
            else if (r.progression == ZOOM_TRIGONOMETRIC)
                box = held_to_picture(trigonometric_box(r, width, height, j), width, height);
            // Advanced only after box has taken the old value, so step 0 still shows the whole
            // picture. With left = 100 and frames = 2 the steps start at 0, 50, 75 and, from the
            // case above, 100.
            if (r.progression == ZOOM_GEOMETRIC) carried = geometric_next(carried, r);
            step.left = box.left;
            step.top = box.top;
            step.right = box.right;
            step.bottom = box.bottom;
        }
        steps->push_back(step);
    }
}

}   // namespace

ZoomStatus zoom_check_rectangle(uint32_t width, uint32_t height, const ZoomRectangle& r) {
    if (width == 0 || height == 0) return ZOOM_NO_PICTURE;
    if (r.right > width || r.bottom > height || r.left >= width || r.top >= height) return ZOOM_RECTANGLE_OUTSIDE;
    // The edge order is tested before the differences, which would wrap for reversed edges. A side
    // of 4 pixels is the smallest that passes.
    if (r.right <= r.left || r.bottom <= r.top || r.right - r.left <= ZOOM_SMALLEST_SIDE ||
        r.bottom - r.top <= ZOOM_SMALLEST_SIDE)
        return ZOOM_RECTANGLE_TOO_SMALL;
    if (r.frames < 1 || r.frames > ZOOM_MAX_FRAMES) return ZOOM_BAD_FRAMES;
    if (r.progression > ZOOM_TRIGONOMETRIC) return ZOOM_BAD_PROGRESSION;
    if (r.level < ZOOM_MIN_LEVEL || r.level > ZOOM_MAX_LEVEL) return ZOOM_BAD_LEVEL;
    return ZOOM_OK;
}

uint32_t zoom_plan_columns(std::span<const ZoomRectangle> rectangles) {
    uint32_t columns = 0;
    for (const ZoomRectangle& r : rectangles) columns = std::max(columns, uint32_t{r.frames} + 2);
    return columns;
}

ZoomStatus zoom_plan(uint32_t width, uint32_t height, std::span<const ZoomRectangle> rectangles, ZoomPlan* plan,
                     uint32_t* bad_rectangle) {
    *plan = {};
    // The plan has been emptied by now, so each failure below leaves it without steps. An empty
    // table passes and gives 0 columns.
    if (rectangles.size() > ZOOM_MAX_RECTANGLES) return ZOOM_TOO_MANY_RECTANGLES;
    for (uint32_t i = 0; i < rectangles.size(); ++i)
        if (ZoomStatus status = zoom_check_rectangle(width, height, rectangles[i])) {
            if (bad_rectangle) *bad_rectangle = i;
            return status;
        }
    const uint32_t columns = zoom_plan_columns(rectangles);
    plan->columns = columns;
    plan->steps.reserve(size_t{columns} * rectangles.size());
    for (uint32_t i = 0; i < rectangles.size(); ++i)
        plan_rectangle(rectangles[i], i, width, height, columns, &plan->steps);
    return ZOOM_OK;
}

uint16_t zoom_clamp_frames(int64_t typed) {
    // Clamped in 64 bits before narrowing: 65537 becomes 99, where a plain cast would have made it
    // 1.
    return static_cast<uint16_t>(std::clamp<int64_t>(typed, 1, ZOOM_MAX_FRAMES));
}

uint8_t zoom_clamp_level(int64_t typed) {
    return static_cast<uint8_t>(std::clamp<int64_t>(typed, ZOOM_MIN_LEVEL, ZOOM_MAX_LEVEL));
}
