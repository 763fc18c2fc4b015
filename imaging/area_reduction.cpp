#include "imaging/area_reduction.h"

#include <algorithm>
#include <bit>

Divider make_divider(uint64_t divisor, uint64_t largest_numerator) {
    Divider d{divisor, 0, 0, largest_numerator < (uint64_t{1} << 31)};
    if (d.by_multiply) {
        d.shift = 31 + static_cast<unsigned>(std::bit_width(divisor - 1));
        d.magic = ((uint64_t{1} << d.shift) / divisor) + 1;
    }
    return d;
}

namespace {

// floor(x p / q) equals floor(x w / 2^k) with w = ceil(p 2^k / q) for every x up to `largest`
// when largest q <= 2^k: w errs by less than 2^-k, so x w / 2^k exceeds x p / q by less than
// 1 / q, and the fraction of x p / q is at most 1 - 1 / q.
bool fixed_point_exact(uint64_t largest, uint64_t q, unsigned k) { return largest * q <= (uint64_t{1} << k); }

uint32_t fixed_point_weight(uint64_t p, uint64_t q, unsigned k) {
    return static_cast<uint32_t>(((p << k) + q - 1) / q);
}

constexpr unsigned OUT_BITS = 32;   // taken as the high half of a 32 x 32-bit product

}   // namespace

Reduction make_reduction(uint32_t n, uint32_t m) {
    const uint64_t largest = uint64_t{765} * n;
    Reduction r{n, m, make_divider(m, largest), make_divider(n, largest), 0, {}, {}, UINT32_MAX, 0, {}, 0};
    r.m_folded = fold(r.by_n, m);
    r.run.reserve(m);
    r.rem_folded.reserve(m);
    r.part_weight.reserve(m);   // the plain remainders until they become weights below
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
            r.part_weight.push_back(static_cast<uint32_t>(rem));
            whole = 0;
            rem += n - m;
        }
    }
    // A target sample's sum is the carry and the part of two straddling samples and its run.
    const uint64_t largest_sum = uint64_t{255} * (uint64_t{r.longest_run} + 2);
    if (m < n && fixed_point_exact(255, m, PART_WEIGHT_BITS) && fixed_point_exact(largest_sum, n, OUT_BITS)) {
        r.out_weight = fixed_point_weight(m, n, OUT_BITS);
        for (uint32_t& w : r.part_weight) w = fixed_point_weight(w, m, PART_WEIGHT_BITS);
    } else {
        r.part_weight = {};
    }
    return r;
}
