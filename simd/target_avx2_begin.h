// Every function defined from here to target_end.h may use AVX2; only
// code that runs after a CPU check may be defined there. Include the standard
// headers before, so that none of their functions is compiled for AVX2.
// Whatever a region compiles that another translation unit compiles too (a
// shared header's inline functions, the same template instantiation) must sit
// in an unnamed namespace: with external linkage the linker keeps one copy
// for every caller, perhaps this region's, which other paths cannot run.
// No include guard: each use opens one region.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
