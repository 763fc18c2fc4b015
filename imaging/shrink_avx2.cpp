#include "imaging/shrink_avx2.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

bool avx2_row_fits(const Reduction& r) {
    // Whole pixels are summed eight at a time in 16-bit lanes that take two bytes per block and
    // are added as signed, so a run may span at most 63 blocks and a short tail; runs differ by
    // at most one pixel, so every tail fits one masked block.
    return !r.part_weight.empty() && r.longest_run - r.shortest_run <= 1 && r.shortest_run / 8 < 64;
}

namespace {

// Lane masks for a load of the first k of eight pixels.
alignas(32) constexpr int32_t FIRST_PIXELS[9][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},       {-1, 0, 0, 0, 0, 0, 0, 0},       {-1, -1, 0, 0, 0, 0, 0, 0},
    {-1, -1, -1, 0, 0, 0, 0, 0},    {-1, -1, -1, -1, 0, 0, 0, 0},    {-1, -1, -1, -1, -1, 0, 0, 0},
    {-1, -1, -1, -1, -1, -1, 0, 0}, {-1, -1, -1, -1, -1, -1, -1, 0}, {-1, -1, -1, -1, -1, -1, -1, -1}};

}   // namespace

// Per target pixel: the whole pixels go through a byte shuffle that groups each channel's bytes,
// so that two multiply-adds by one leave the four channel sums; the straddling pixel is split by
// the fixed-point weights, and the result is the high half of one 32 x 32-bit product.
__attribute__((target("avx2"))) void shrink_row_avx2(const Reduction& r, const uint8_t* source, uint8_t* target) {
    const __m256i by_channel = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1, 5,
                                                9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    const __m256i byte_ones = _mm256_set1_epi8(1);
    const __m256i word_ones = _mm256_set1_epi16(1);
    const __m128i out_weight = _mm_set1_epi64x(r.out_weight);
    const uint32_t* run = r.run.data();
    const uint32_t* part_weight = r.part_weight.data();
    const uint32_t blocks = r.shortest_run / 8;
    const uint32_t shortest_tail = r.shortest_run % 8;
    __m128i carry = _mm_setzero_si128();
    for (uint32_t j = 0; j < r.m; ++j, target += 4) {
        __m256i pairs = _mm256_setzero_si256();
        for (uint32_t k = 0; k < blocks; ++k, source += 32) {
            const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
            pairs = _mm256_add_epi16(pairs, _mm256_maddubs_epi16(_mm256_shuffle_epi8(block, by_channel), byte_ones));
        }
        // The masked-off pixels are not read, so the tail never reaches past the row.
        const uint32_t tail = shortest_tail + (run[j] - r.shortest_run);
        const __m256i mask = _mm256_load_si256(reinterpret_cast<const __m256i*>(FIRST_PIXELS[tail]));
        const __m256i last = _mm256_maskload_epi32(reinterpret_cast<const int*>(source), mask);
        source += 4 * tail;
        pairs = _mm256_add_epi16(pairs, _mm256_maddubs_epi16(_mm256_shuffle_epi8(last, by_channel), byte_ones));
        const __m256i quads = _mm256_madd_epi16(pairs, word_ones);
        const __m128i whole = _mm_add_epi32(_mm256_castsi256_si128(quads), _mm256_extracti128_si256(quads, 1));

        uint32_t pixel;
        std::memcpy(&pixel, source, sizeof pixel);
        source += 4;
        const __m128i straddling = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(pixel)));
        const __m128i weight = _mm_set1_epi32(static_cast<int>(part_weight[j]));
        const __m128i part = _mm_srli_epi32(_mm_mullo_epi32(straddling, weight), PART_WEIGHT_BITS);
        const __m128i sum = _mm_add_epi32(_mm_add_epi32(carry, whole), part);
        carry = _mm_sub_epi32(straddling, part);

        const __m128i even = _mm_srli_epi64(_mm_mul_epu32(sum, out_weight), 32);
        const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(sum, 32), out_weight);
        const __m128i out = _mm_blend_epi16(even, odd, 0xCC);
        const __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(out, out), _mm_setzero_si128());
        const auto packed = static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
        std::memcpy(target, &packed, sizeof packed);
    }
}

// The column steps are plain loops: compiled for AVX2 they become eight- and 32-lane vector code,
// now that the fixed-point weights replace the 64-bit divisions.
__attribute__((target("avx2"))) void add_row_avx2(const uint8_t* row, uint32_t* sums, size_t samples) {
    for (size_t i = 0; i < samples; ++i) sums[i] += row[i];
}

__attribute__((target("avx2"))) void close_row_avx2(const Reduction& r, uint32_t j, const uint8_t* row, uint32_t* sums,
                                                    uint8_t* target, size_t samples) {
    const uint32_t part_weight = r.part_weight[j];
    const uint64_t out_weight = r.out_weight;
    for (size_t i = 0; i < samples; ++i) {
        const uint32_t s = row[i];
        const uint32_t part = (s * part_weight) >> PART_WEIGHT_BITS;
        target[i] = static_cast<uint8_t>(((sums[i] + part) * out_weight) >> 32);
        sums[i] = s - part;
    }
}

#else

bool avx2_row_fits(const Reduction&) { return false; }
void shrink_row_avx2(const Reduction&, const uint8_t*, uint8_t*) {}
void add_row_avx2(const uint8_t*, uint32_t*, size_t) {}
void close_row_avx2(const Reduction&, uint32_t, const uint8_t*, uint32_t*, uint8_t*, size_t) {}

#endif
