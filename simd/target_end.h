// Closes the region opened by a target_*_begin.h: after the path's functions,
// before its table, which every CPU reads.
// No include guard: each use closes one region.
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
