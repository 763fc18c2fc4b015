#include "imaging/raster_scale.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "imaging/area_reduction.h"
#include "imaging/raster.h"
#include "imaging/shrink_avx2.h"
#include "imaging/shrink_rows.h"

void resample_line(uint32_t n, const uint8_t* source, ptrdiff_t source_step, uint32_t m, uint8_t* target,
                   ptrdiff_t target_step) {
    // 64-bit so that no line length can overflow the weighted sums.
    uint64_t acc = 0;
    uint64_t rem = n;
    for (uint32_t i = 0; i < n; ++i, source += source_step) {
        const uint64_t s = *source;
        if (rem > m) {
            acc += s;
            rem -= m;
        } else {
            const uint64_t part = s * rem / m;
            *target = static_cast<uint8_t>((acc + part) * m / n);
            target += target_step;
            acc = s - part;
            rem += n - m;
        }
    }
}

namespace {

constexpr uint32_t CHANNELS = 4;

// The kernels, picked once for the machine.
const RowKernel ROW_KERNEL = fastest_row_kernel();

// resample_line down every column at once: rows arrive bottom to top in memory order and each
// channel of the row advances its own column's sums, so the picture is walked as it lies in
// memory. The sums fit 32 bits unless one target row covers some sixteen million source rows.
template <class Sum>
struct ColumnShrink {
    const Reduction* r;
    uint64_t rem;
    std::vector<Sum> acc;
    uint32_t emitted;   // target rows written so far
    bool avx2;          // the AVX2 column steps apply: 32-bit sums and fixed-point weights
};

void column_shrink_feed_avx2(ColumnShrink<uint32_t>* cs, const uint8_t* row, const Raster& target) {
    const Reduction& r = *cs->r;
    if (cs->rem > r.m) {
        add_row_avx2(row, cs->acc.data(), cs->acc.size());
        cs->rem -= r.m;
        return;
    }
    const uint32_t j = cs->emitted++;
    close_row_avx2(r, j, row, cs->acc.data(), raster_row(target, j), cs->acc.size());
    cs->rem += r.n - r.m;
}

template <class Sum>
void column_shrink_feed(ColumnShrink<Sum>* cs, const uint8_t* row, const Raster& target) {
    if constexpr (std::is_same_v<Sum, uint32_t>) {
        if (cs->avx2) return column_shrink_feed_avx2(cs, row, target);
    }
    const size_t samples = cs->acc.size();
    Sum* acc = cs->acc.data();
    const Reduction& r = *cs->r;
    if (cs->rem > r.m) {
        for (size_t j = 0; j < samples; ++j) acc[j] += row[j];
        cs->rem -= r.m;
        return;
    }
    uint8_t* out = raster_row(target, cs->emitted++);
    const uint64_t rem = fold(r.by_m, cs->rem);
    for (size_t j = 0; j < samples; ++j) {
        const uint64_t s = row[j];
        const uint64_t part = divide_product(r.by_m, s, rem);
        out[j] = static_cast<uint8_t>(divide_product(r.by_n, acc[j] + part, r.m_folded));
        acc[j] = static_cast<Sum>(s - part);
    }
    cs->rem += r.n - r.m;
}

// Source index of each target index when a side of n grows to m: the ratio is rounded to single
// precision first, the product is taken in double precision and truncated.
std::vector<uint32_t> enlarge_map(uint32_t n, uint32_t m) {
    const float ratio = static_cast<float>(static_cast<double>(n) / m);
    std::vector<uint32_t> map(m);
    for (uint32_t x = 0; x < m; ++x) {
        const auto from = static_cast<uint32_t>(static_cast<double>(x) * static_cast<double>(ratio));
        map[x] = std::min(from, n - 1);
    }
    return map;
}

// Gives the target a block of exactly `bytes`, reusing its old one.
bool take_block(Raster* target, size_t bytes) {
    void* block = target->pixels ? std::realloc(target->pixels.get(), bytes) : std::calloc(bytes, 1);
    if (!block) {
        raster_release(target);
        return false;
    }
    (void)target->pixels.release();
    target->pixels.reset(static_cast<uint8_t*>(block));
    return true;
}

// Memory row y (0 = bottom) of the region.
inline const uint8_t* region_row(const RasterRegion& region, uint32_t y) {
    return region.bottom_row + y * region.stride;
}

RasterRegion whole_raster(const Raster* source) {
    if (!source || !raster_has_picture(*source) || source->bytes_per_pixel != CHANNELS) return {};
    return {source->pixels.get(), source->width, source->height, size_t{source->width} * CHANNELS};
}

int scale(const RasterRegion& source, Raster* target, uint32_t width, uint32_t height) {
    if (!source.bottom_row || source.width == 0 || source.height == 0 || width == 0 || height == 0) return 1;
    const uint32_t sw = source.width;
    const uint32_t sh = source.height;
    const size_t bytes = raster_block_size(width, height, CHANNELS);
    if (bytes == 0 || !take_block(target, bytes)) {
        raster_release(target);
        return 2;
    }
    target->width = width;
    target->height = height;
    target->bytes_per_pixel = CHANNELS;
    const size_t row_bytes = size_t{width} * CHANNELS;

    // Each source row goes through the horizontal step into `line`, then the vertical step. The
    // horizontal step takes rows in pairs, so `line` holds two.
    std::vector<uint8_t> line(width != sw ? 2 * row_bytes : 0);
    const Reduction across = make_reduction(sw, std::min(width, sw));
    const std::vector<uint32_t> column_map = width > sw ? enlarge_map(sw, width) : std::vector<uint32_t>{};
    const Reduction down_reduction = make_reduction(sh, std::min(height, sh));
    const bool narrow_sums = height < sh && uint64_t{255} * (sh / height + 3) < (uint64_t{1} << 32);
    const bool down_avx2 = narrow_sums && ROW_KERNEL == RowKernel::AVX2 && !down_reduction.part_weight.empty();
    ColumnShrink<uint32_t> down32{&down_reduction, sh, std::vector<uint32_t>(narrow_sums ? row_bytes : 0), 0,
                                  down_avx2};
    ColumnShrink<uint64_t> down64{&down_reduction, sh, std::vector<uint64_t>(narrow_sums ? 0 : row_bytes), 0, false};
    const std::vector<uint32_t> row_map = height > sh ? enlarge_map(sh, height) : std::vector<uint32_t>{};

    uint32_t next_enlarged = 0;   // next target row to fill when the height grows
    for (uint32_t y = 0; y < sh; ++y) {
        const uint8_t* in = region_row(source, y);
        const uint8_t* row = in;
        if (width < sw) {
            uint8_t* pair = line.data();
            if (y % 2 == 0)
                shrink_rows(ROW_KERNEL, across, in, y + 1 < sh ? region_row(source, y + 1) : nullptr, pair,
                            pair + row_bytes);
            row = pair + (y % 2) * row_bytes;
        } else if (width > sw) {
            for (uint32_t x = 0; x < width; ++x)
                std::memcpy(&line[size_t{x} * CHANNELS], in + size_t{column_map[x]} * CHANNELS, CHANNELS);
            row = line.data();
        }
        if (height < sh) {
            if (narrow_sums)
                column_shrink_feed(&down32, row, *target);
            else
                column_shrink_feed(&down64, row, *target);
        } else if (height == sh) {
            std::memcpy(raster_row(*target, y), row, row_bytes);
        } else {
            for (; next_enlarged < height && row_map[next_enlarged] == y; ++next_enlarged)
                std::memcpy(raster_row(*target, next_enlarged), row, row_bytes);
        }
    }
    return 0;
}

}   // namespace

int raster_shrink(const Raster* source, Raster* target, uint32_t largest_width, uint32_t largest_height) {
    if (!source) return 1;
    return scale(whole_raster(source), target, std::min(largest_width, source->width),
                 std::min(largest_height, source->height));
}

int raster_resize(const Raster* source, Raster* target, uint32_t width, uint32_t height) {
    return scale(whole_raster(source), target, width, height);
}

RasterRegion raster_region(const Raster& raster, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
    const RasterRegion whole = whole_raster(&raster);
    if (!whole.bottom_row || left >= right || top >= bottom || right > raster.width || bottom > raster.height)
        return {};
    // Memory rows run bottom-up, so the region's bottom picture row is memory row height - bottom.
    const size_t first_row = raster.height - bottom;
    return {whole.bottom_row + first_row * whole.stride + size_t{left} * CHANNELS, right - left, bottom - top,
            whole.stride};
}

int raster_resize_region(const RasterRegion& region, Raster* target, uint32_t width, uint32_t height) {
    return scale(region, target, width, height);
}
