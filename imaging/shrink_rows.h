#pragma once
// The horizontal step of the area-averaging shrink: rows of four-byte pixels reduced across,
// with the fastest kernel the machine runs. Every kernel gives the bytes resample_line gives.
#include <cstdint>

#include "imaging/area_reduction.h"

enum class RowKernel { PORTABLE, SSE2, AVX2 };

// Whether `kernel` is built in and this processor can run it.
bool row_kernel_runs(RowKernel kernel);
RowKernel fastest_row_kernel();

// Whether `kernel` can shrink rows of this reduction exactly; where it cannot, shrink_rows falls
// back to a simpler kernel that can.
bool row_kernel_fits(RowKernel kernel, const Reduction& r);

// Shrinks row `a` into `target_a` and, when `b` is not null, row `b` into `target_b`, each row
// r.n pixels wide to r.m pixels (r.m < r.n), with `kernel`, which must run here.
void shrink_rows(RowKernel kernel, const Reduction& r, const uint8_t* a, const uint8_t* b, uint8_t* target_a,
                 uint8_t* target_b);
