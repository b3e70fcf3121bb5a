// Closes the region opened by a target_*_begin.h.
// No include guard: each use closes one region.
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
