#pragma once
// The arithmetic of the area-averaging reduction of one side of n samples to m: truncating
// divisions by divisors fixed for a whole picture, and where each target sample's source samples
// end. Shared by the row kernels and the column pass.
#include <cstdint>
#include <vector>

// Truncating division by a divisor fixed for a whole picture. While every numerator stays below
// 2^31 it is one multiplication and a shift (exact: the magic number errs by less than
// 2^-31 of the divisor); longer lines fall back to the divide instruction.
struct Divider {
    uint64_t divisor;
    uint64_t magic;
    unsigned shift;
    bool by_multiply;
};

Divider make_divider(uint64_t divisor, uint64_t largest_numerator);

// floor(x x factor / divisor) with `folded` = fold(d, factor): with the shortcut the factor and
// the magic number are multiplied once beforehand, so each division costs one multiplication.
inline uint64_t fold(const Divider& d, uint64_t factor) { return d.by_multiply ? factor * d.magic : factor; }
inline uint64_t divide_product(const Divider& d, uint64_t x, uint64_t folded) {
    return d.by_multiply ? (x * folded) >> d.shift : x * folded / d.divisor;
}

// 255 x (2^24 + 1), the largest product of a sample and a part weight, still fits 32 bits.
inline constexpr unsigned PART_WEIGHT_BITS = 24;

// One n -> m reduction. Where each target sample's whole source samples end and how the
// straddling one is shared depend only on n and m, so they are worked out once per picture:
// `run[j]` whole samples, then one split at remainder `rem` (kept folded for by_m). Every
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
    // The same divisions as fixed-point multiplications for 32-bit vector lanes, where they are
    // exact (see area_reduction.cpp): floor(s rem / m) = s part_weight[j] >> PART_WEIGHT_BITS and
    // floor(y m / n) = y out_weight >> 32. Empty and 0 where they are not.
    std::vector<uint32_t> part_weight;
    uint32_t out_weight;
};

Reduction make_reduction(uint32_t n, uint32_t m);
