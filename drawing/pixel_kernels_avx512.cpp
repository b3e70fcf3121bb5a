// The AVX-512 path: the AVX2 functions, with the keyed copies and fills by
// masked stores of sixteen pixels. Taken only when the CPU reports AVX-512 F, BW and VL.

#include "pixel_kernels.h"

#if PELK_X86_SIMD

#include <cstddef>
#include <cstdint>
#include <immintrin.h>

#include "../simd/target_avx512_begin.h"

#include "../simd/lanes_avx2.h"
#include "../simd/lanes_avx512.h"
#include "pixel_kernels_simd.h"

#include "../simd/target_end.h"

namespace pelk::detail {

extern const PixelKernels AVX512_PIXEL_KERNELS;
const PixelKernels AVX512_PIXEL_KERNELS = WithStringFill<Avx2Lanes>(MaskedStoreKernelsOf<Avx2Lanes, Avx512Lanes>());

} // namespace pelk::detail

#endif
