#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "imaging/raster_scale.h"
#include "imaging/shrink_rows.h"

namespace {

const char* name_of(RowKernel kernel) {
    switch (kernel) {
    case RowKernel::PORTABLE: return "portable";
    case RowKernel::SSE2: return "SSE2";
    case RowKernel::AVX2: return "AVX2";
    }
    return "?";
}

// The row through resample_line, one channel at a time.
std::vector<uint8_t> reference_row(const std::vector<uint8_t>& row, uint32_t n, uint32_t m) {
    std::vector<uint8_t> out(size_t{m} * 4);
    for (int c = 0; c < 4; ++c) resample_line(n, row.data() + c, 4, m, out.data() + c, 4);
    return out;
}

struct Case {
    uint32_t n, m;
    bool avx2_fits;   // whether the AVX2 kernel's fixed-point arithmetic and block sums apply
};

// Runs of whole pixels from 0 through the AVX2 kernel's block and tail edges (7, 8, 9, 24) to its
// limit of 63 full blocks, the 16-bit limit of the SSE2 kernel (257), and sizes at the edges of
// the fixed-point exactness bounds.
const Case CASES[] = {
    {2, 1, true},
    {3, 2, true},
    {9, 8, true},
    {16, 2, true},
    {17, 2, true},
    {19, 2, true},
    {50, 2, true},
    {640, 100, true},
    {4000, 640, true},
    {4000, 160, true},
    {517, 2, true},
    {512, 1, true},
    {513, 1, false},
    {100'000, 640, true},
    {120'000, 640, false},
    {65'793, 65'792, true},
    {70'000, 65'794, false},
};

// Every kernel the machine runs, on single rows and pairs, with noise, white and black-or-white
// pixels, gives exactly what resample_line gives.
TEST(ShrinkRows, EveryKernelMatchesTheReference) {
    std::mt19937 rng(2026);
    for (RowKernel kernel : {RowKernel::PORTABLE, RowKernel::SSE2, RowKernel::AVX2}) {
        if (!row_kernel_runs(kernel)) continue;
        for (const Case& c : CASES) {
            const Reduction r = make_reduction(c.n, c.m);
            if (kernel == RowKernel::AVX2) {
                EXPECT_EQ(row_kernel_fits(kernel, r), c.avx2_fits) << c.n << " -> " << c.m;
            }
            std::vector<uint8_t> a(size_t{c.n} * 4), b(a.size());
            for (int fill = 0; fill < 3; ++fill) {
                for (size_t i = 0; i < a.size(); ++i) {
                    a[i] = fill == 1 ? 255 : static_cast<uint8_t>(rng());
                    b[i] = fill == 2 ? (rng() % 2 ? 255 : 0) : static_cast<uint8_t>(rng());
                }
                std::vector<uint8_t> out_a(size_t{c.m} * 4), out_b(out_a.size());
                shrink_rows(kernel, r, a.data(), b.data(), out_a.data(), out_b.data());
                const std::string where = std::string(name_of(kernel)) + " " + std::to_string(c.n) + " -> " +
                                          std::to_string(c.m) + " fill " + std::to_string(fill);
                ASSERT_EQ(out_a, reference_row(a, c.n, c.m)) << where;
                ASSERT_EQ(out_b, reference_row(b, c.n, c.m)) << where;
                shrink_rows(kernel, r, b.data(), nullptr, out_b.data(), nullptr);
                ASSERT_EQ(out_b, reference_row(b, c.n, c.m)) << where << ", one row";
            }
        }
    }
}

// The vector kernels' fixed-point weights give the truncating divisions exactly for every value
// they can meet, at the edges of the bounds that allow them too.
TEST(ShrinkRows, FixedPointWeightsAreExactForEveryValueTheyMeet) {
    for (const Case& c : CASES) {
        const Reduction r = make_reduction(c.n, c.m);
        if (r.part_weight.empty()) continue;
        const uint64_t largest_sum = uint64_t{255} * (r.longest_run + 2);
        for (uint64_t y = 0; y <= largest_sum; ++y)
            ASSERT_EQ((y * r.out_weight) >> 32, y * c.m / c.n) << c.n << " -> " << c.m << ", sum " << y;
        uint64_t rem = c.n;   // the remainder at each straddling sample, as resample_line keeps it
        for (uint32_t i = 0, j = 0; i < c.n; ++i) {
            if (rem > c.m) {
                rem -= c.m;
                continue;
            }
            for (uint64_t s = 0; s < 256; ++s)
                ASSERT_EQ((s * r.part_weight[j]) >> PART_WEIGHT_BITS, s * rem / c.m) << c.n << " -> " << c.m;
            ++j;
            rem += c.n - c.m;
        }
    }
}

TEST(ShrinkRows, TheFastestKernelRunsHere) {
    const RowKernel fastest = fastest_row_kernel();
    EXPECT_TRUE(row_kernel_runs(fastest));
    for (RowKernel kernel : {RowKernel::SSE2, RowKernel::AVX2})
        if (row_kernel_runs(kernel)) {
            EXPECT_GE(static_cast<int>(fastest), static_cast<int>(kernel));
        }
}

}   // namespace
