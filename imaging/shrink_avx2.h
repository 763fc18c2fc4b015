#pragma once
// The AVX2 kernels of the area-averaging shrink, compiled for that instruction set only, so they
// may be called only where the processor has it (row_kernel_runs(RowKernel::AVX2)).
#include <cstddef>
#include <cstdint>

#include "imaging/area_reduction.h"

// Across: one row of r.n four-byte pixels into r.m, where avx2_row_fits(r).
bool avx2_row_fits(const Reduction& r);
void shrink_row_avx2(const Reduction& r, const uint8_t* source, uint8_t* target);

// Down, where r has fixed-point weights: each source row's samples are added into the column
// sums, and the row that straddles target row j closes it.
void add_row_avx2(const uint8_t* row, uint32_t* sums, size_t samples);
void close_row_avx2(const Reduction& r, uint32_t j, const uint8_t* row, uint32_t* sums, uint8_t* target,
                    size_t samples);
