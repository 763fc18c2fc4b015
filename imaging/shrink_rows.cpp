#include "imaging/shrink_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imaging/shrink_avx2.h"

namespace {

constexpr uint32_t CHANNELS = 4;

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

}   // namespace

bool row_kernel_runs(RowKernel kernel) {
    switch (kernel) {
    case RowKernel::PORTABLE: return true;
    case RowKernel::SSE2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case RowKernel::AVX2:
#if defined(__x86_64__) || defined(__i386__)
        __builtin_cpu_init();   // may run from a static initialiser, before libgcc's own
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

RowKernel fastest_row_kernel() {
    for (RowKernel kernel : {RowKernel::AVX2, RowKernel::SSE2})
        if (row_kernel_runs(kernel)) return kernel;
    return RowKernel::PORTABLE;
}

bool row_kernel_fits(RowKernel kernel, const Reduction& r) {
    switch (kernel) {
    case RowKernel::PORTABLE: return true;
    case RowKernel::SSE2:
#if defined(__SSE2__)
        return vector_rows_fit(r);
#else
        return false;
#endif
    case RowKernel::AVX2: return avx2_row_fits(r);
    }
    return false;
}

void shrink_rows(RowKernel kernel, const Reduction& r, const uint8_t* a, const uint8_t* b, uint8_t* target_a,
                 uint8_t* target_b) {
    if (kernel == RowKernel::AVX2 && row_kernel_fits(RowKernel::AVX2, r)) {
        shrink_row_avx2(r, a, target_a);
        if (b) shrink_row_avx2(r, b, target_b);
        return;
    }
#if defined(__SSE2__)
    // The SSE2 kernel works on pairs; a lone last row goes the portable way.
    if (kernel != RowKernel::PORTABLE && b && row_kernel_fits(RowKernel::SSE2, r))
        return shrink_row_pair(r, a, b, target_a, target_b);
#endif
    shrink_one_row(r, a, target_a);
    if (b) shrink_one_row(r, b, target_b);
}
