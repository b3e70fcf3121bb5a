// As target_avx2_begin.h, for AVX2 with AVX-512 F, BW and VL.
// No include guard: each use opens one region.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,avx512f,avx512bw,avx512vl"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512bw,avx512vl")
#endif
