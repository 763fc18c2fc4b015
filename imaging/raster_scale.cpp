#include "imaging/raster_scale.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imaging/raster.h"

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

// Truncating division by a divisor fixed for a whole picture. While every numerator stays below
// 2^31 it is one multiplication and a shift (exact: the magic number errs by less than
// 2^-31 of the divisor); longer lines fall back to the divide instruction.
struct Divider {
    uint64_t divisor;
    uint64_t magic;
    unsigned shift;
    bool by_multiply;
};

Divider make_divider(uint64_t divisor, uint64_t largest_numerator) {
    Divider d{divisor, 0, 0, largest_numerator < (uint64_t{1} << 31)};
    if (d.by_multiply) {
        d.shift = 31 + static_cast<unsigned>(std::bit_width(divisor - 1));
        d.magic = ((uint64_t{1} << d.shift) / divisor) + 1;
    }
    return d;
}

// floor(x x factor / divisor) with `folded` = fold(d, factor): with the shortcut the factor and
// the magic number are multiplied once beforehand, so each division costs one multiplication.
inline uint64_t fold(const Divider& d, uint64_t factor) { return d.by_multiply ? factor * d.magic : factor; }
inline uint64_t divide_product(const Divider& d, uint64_t x, uint64_t folded) {
    return d.by_multiply ? (x * folded) >> d.shift : x * folded / d.divisor;
}

// One n -> m reduction. Where each target sample's whole source samples end and how the
// straddling one is shared depend only on n and m, so they are worked out once per picture:
// `run[j]` whole samples, then one split at remainder `rem[j]` (kept folded for by_m). Every
// numerator is at most 255 (n + 2m) <= 765 n.
struct Reduction {
    uint32_t n;
    uint32_t m;
    Divider by_m;
    Divider by_n;
    uint64_t m_folded;   // fold(by_n, m)
    std::vector<uint32_t> run;
    std::vector<uint64_t> rem_folded;
    uint32_t shortest_run;
    uint32_t longest_run;
};

Reduction make_reduction(uint32_t n, uint32_t m) {
    const uint64_t largest = uint64_t{765} * n;
    Reduction r{n, m, make_divider(m, largest), make_divider(n, largest), 0, {}, {}, UINT32_MAX, 0};
    r.m_folded = fold(r.by_n, m);
    r.run.reserve(m);
    r.rem_folded.reserve(m);
    uint64_t rem = n;
    uint32_t whole = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (rem > m) {
            ++whole;
            rem -= m;
        } else {
            r.run.push_back(whole);
            r.shortest_run = std::min(r.shortest_run, whole);
            r.longest_run = std::max(r.longest_run, whole);
            r.rem_folded.push_back(fold(r.by_m, rem));
            whole = 0;
            rem += n - m;
        }
    }
    return r;
}

// Closes target pixels of a row. It holds its constants by value so that they stay in registers
// across the byte stores, which could alias anything reached through a reference.
template <bool MULTIPLY>
struct PixelCloser {
    Divider by_m;
    Divider by_n;
    uint64_t m_folded;

    static uint64_t divide(const Divider& d, uint64_t x, uint64_t folded) {
        return MULTIPLY ? (x * folded) >> d.shift : x * folded / d.divisor;
    }
    // `acc` holds the carry from the previous straddling pixel plus the whole pixels since; the
    // straddling pixel `s` is split by coverage and its rest carried on.
    void close(const uint8_t* s, uint64_t rem_folded, uint64_t* acc, uint8_t* target) const {
        for (uint32_t c = 0; c < CHANNELS; ++c) {
            const uint64_t part = divide(by_m, s[c], rem_folded);
            target[c] = static_cast<uint8_t>(divide(by_n, acc[c] + part, m_folded));
            acc[c] = s[c] - part;
        }
    }
};

// resample_line on all four channels of a row at once, so the row is read in one pass; the
// whole samples of each target sample are summed in a tight loop the compiler can vectorise.
template <bool MULTIPLY>
void shrink_row(const Reduction& r, const PixelCloser<MULTIPLY> closer, const uint8_t* source, uint8_t* target) {
    constexpr uint32_t CHUNK = 1u << 24;   // 255 x 2^24 still fits a 32-bit lane
    const uint32_t* run = r.run.data();
    const uint64_t* rem_folded = r.rem_folded.data();
    uint64_t acc[CHANNELS] = {0, 0, 0, 0};
    for (uint32_t j = 0; j < r.m; ++j, target += CHANNELS) {
        for (uint32_t left = run[j]; left != 0;) {
            const uint32_t take = std::min(left, CHUNK);
            uint32_t sum[CHANNELS] = {0, 0, 0, 0};
            for (uint32_t k = 0; k < take; ++k, source += CHANNELS)
                for (uint32_t c = 0; c < CHANNELS; ++c) sum[c] += source[c];
            for (uint32_t c = 0; c < CHANNELS; ++c) acc[c] += sum[c];
            left -= take;
        }
        closer.close(source, rem_folded[j], acc, target);
        source += CHANNELS;
    }
}

#if defined(__SSE2__)
// Runs of whole pixels only ever differ by one (each starts from a remainder in a window of width
// m), so a row can be summed with a fixed count plus one masked pixel instead of a loop whose
// alternating trip counts defeat branch prediction. The sums use 16-bit lanes: 257 pixels of 255
// still fit. The divisions need their multiply form, whose operands fit 32-bit lanes.
bool vector_rows_fit(const Reduction& r) {
    return r.by_m.by_multiply && r.longest_run <= 257 && r.longest_run - r.shortest_run <= 1;
}

inline __m128i widen_pixel(uint32_t pixel) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), _mm_setzero_si128());
}

inline uint32_t load_pixel(const uint8_t* p) {
    uint32_t pixel;
    std::memcpy(&pixel, p, sizeof pixel);
    return pixel;
}

// The whole pixels of one run, `shortest` plus `extra` (0 or 1) of them from `p`, summed two at a
// time in eight 16-bit lanes and returned as four 32-bit lanes. `p` is left on the straddling pixel.
inline __m128i sum_run(uint32_t shortest, uint32_t extra, const uint8_t*& p) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sum = zero;
    for (uint32_t k = 0; k < shortest / 2; ++k, p += 2 * CHANNELS)
        sum = _mm_add_epi16(sum, _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero));
    if (shortest & 1) {
        sum = _mm_add_epi16(sum, widen_pixel(load_pixel(p)));
        p += CHANNELS;
    }
    // The pixel after the shortest run is whole or is the straddling one: either way it lies
    // inside the row, and it counts only when this run is the longer one.
    sum = _mm_add_epi16(sum, widen_pixel(load_pixel(p) & (0u - extra)));
    p += size_t{extra} * CHANNELS;
    return _mm_unpacklo_epi16(_mm_add_epi16(sum, _mm_srli_si128(sum, 8)), zero);
}

// A folded factor ready for _mm_mul_epu32, which multiplies the low 32 bits of each 64-bit lane.
struct FoldedLanes {
    __m128i low;
    __m128i high;
};

inline FoldedLanes folded_lanes(uint64_t folded) {
    const __m128i both = _mm_set1_epi64x(static_cast<long long>(folded));
    return {both, _mm_srli_epi64(both, 32)};
}

// divide_product's multiply form on two 64-bit lanes whose values are below 2^32: the same 64-bit
// product, assembled from its 32-bit halves.
inline __m128i divide_lanes(__m128i x, const FoldedLanes& folded, __m128i shift) {
    const __m128i low = _mm_mul_epu32(x, folded.low);
    const __m128i high = _mm_slli_epi64(_mm_mul_epu32(x, folded.high), 32);
    return _mm_srl_epi64(_mm_add_epi64(low, high), shift);
}

// PixelCloser<true> worked in vector lanes, two channels per register, so that it runs on other
// units than the scalar one.
struct LaneCloser {
    __m128i shift_m;
    __m128i shift_n;
    FoldedLanes m_folded;
    __m128i carry01;   // channels 0 and 1 in 64-bit lanes
    __m128i carry23;

    explicit LaneCloser(const Reduction& r)
        : shift_m(_mm_cvtsi32_si128(static_cast<int>(r.by_m.shift))),
          shift_n(_mm_cvtsi32_si128(static_cast<int>(r.by_n.shift))),
          m_folded(folded_lanes(r.m_folded)),
          carry01(_mm_setzero_si128()),
          carry23(_mm_setzero_si128()) {}

    // Returns the target pixel as four bytes in memory order.
    uint32_t close(__m128i whole, const uint8_t* straddling, uint64_t rem_folded) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i s = _mm_unpacklo_epi16(widen_pixel(load_pixel(straddling)), zero);
        const __m128i s01 = _mm_unpacklo_epi32(s, zero);
        const __m128i s23 = _mm_unpackhi_epi32(s, zero);
        const FoldedLanes rem = folded_lanes(rem_folded);
        const __m128i part01 = divide_lanes(s01, rem, shift_m);
        const __m128i part23 = divide_lanes(s23, rem, shift_m);
        const __m128i acc01 = _mm_add_epi64(_mm_add_epi64(carry01, _mm_unpacklo_epi32(whole, zero)), part01);
        const __m128i acc23 = _mm_add_epi64(_mm_add_epi64(carry23, _mm_unpackhi_epi32(whole, zero)), part23);
        carry01 = _mm_sub_epi64(s01, part01);
        carry23 = _mm_sub_epi64(s23, part23);
        const __m128i out01 = _mm_shuffle_epi32(divide_lanes(acc01, m_folded, shift_n), _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i out23 = _mm_shuffle_epi32(divide_lanes(acc23, m_folded, shift_n), _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i out16 = _mm_packs_epi32(_mm_unpacklo_epi64(out01, out23), zero);
        return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out16, zero)));
    }
};

// Two rows at once: their runs are alike, and one row is closed by the scalar multiplier while the
// other goes through the vector units, so both kinds of unit work in parallel.
void shrink_row_pair(const Reduction& r, const uint8_t* a, const uint8_t* b, uint8_t* target_a, uint8_t* target_b) {
    const PixelCloser<true> scalar{r.by_m, r.by_n, r.m_folded};
    LaneCloser lanes(r);
    const uint32_t shortest = r.shortest_run;
    const uint32_t* run = r.run.data();
    const uint64_t* rem_folded = r.rem_folded.data();
    uint64_t acc[CHANNELS] = {0, 0, 0, 0};
    alignas(16) uint32_t whole[CHANNELS];
    for (uint32_t j = 0; j < r.m; ++j, target_a += CHANNELS, target_b += CHANNELS) {
        const uint32_t extra = run[j] - shortest;
        _mm_store_si128(reinterpret_cast<__m128i*>(whole), sum_run(shortest, extra, a));
        const __m128i whole_b = sum_run(shortest, extra, b);
        for (uint32_t c = 0; c < CHANNELS; ++c) acc[c] += whole[c];
        scalar.close(a, rem_folded[j], acc, target_a);
        const uint32_t out = lanes.close(whole_b, b, rem_folded[j]);
        std::memcpy(target_b, &out, sizeof out);
        a += CHANNELS;
        b += CHANNELS;
    }
}
#endif

void shrink_one_row(const Reduction& r, const uint8_t* source, uint8_t* target) {
    // Both divisions of a reduction share one bound, so they take the multiply form together.
    if (r.by_m.by_multiply)
        shrink_row(r, PixelCloser<true>{r.by_m, r.by_n, r.m_folded}, source, target);
    else
        shrink_row(r, PixelCloser<false>{r.by_m, r.by_n, r.m_folded}, source, target);
}

// Shrinks rows `a` and `b` (when there is one) across.
void shrink_rows(const Reduction& r, const uint8_t* a, const uint8_t* b, uint8_t* target_a, uint8_t* target_b) {
#if defined(__SSE2__)
    if (b && vector_rows_fit(r)) return shrink_row_pair(r, a, b, target_a, target_b);
#endif
    shrink_one_row(r, a, target_a);
    if (b) shrink_one_row(r, b, target_b);
}

// resample_line down every column at once: rows arrive bottom to top in memory order and each
// channel of the row advances its own column's sums, so the picture is walked as it lies in
// memory. The sums fit 32 bits unless one target row covers some sixteen million source rows.
template <class Sum>
struct ColumnShrink {
    const Reduction* r;
    uint64_t rem;
    std::vector<Sum> acc;
    uint32_t emitted;   // target rows written so far
};

template <class Sum>
void column_shrink_feed(ColumnShrink<Sum>* cs, const uint8_t* row, const Raster& target) {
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
    ColumnShrink<uint32_t> down32{&down_reduction, sh, std::vector<uint32_t>(narrow_sums ? row_bytes : 0), 0};
    ColumnShrink<uint64_t> down64{&down_reduction, sh, std::vector<uint64_t>(narrow_sums ? 0 : row_bytes), 0};
    const std::vector<uint32_t> row_map = height > sh ? enlarge_map(sh, height) : std::vector<uint32_t>{};

    uint32_t next_enlarged = 0;   // next target row to fill when the height grows
    for (uint32_t y = 0; y < sh; ++y) {
        const uint8_t* in = region_row(source, y);
        const uint8_t* row = in;
        if (width < sw) {
            uint8_t* pair = line.data();
            if (y % 2 == 0)
                shrink_rows(across, in, y + 1 < sh ? region_row(source, y + 1) : nullptr, pair, pair + row_bytes);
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
