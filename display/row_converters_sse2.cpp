// The SSE2 converters: the x86-64 baseline, so no target attribute is needed.
// The 24-bit formats need a byte shuffle and start at SSSE3.

#include "row_converter_kernels.h"

#if PELK_X86_SIMD

#include "../imaging/lanes_sse2.h"
#include "row_converters_simd.h"

namespace pelk::detail {

extern const RowConverterKernels SSE2_ROW_CONVERTERS;
const RowConverterKernels SSE2_ROW_CONVERTERS = {
    ConvertTo32<Sse2Lanes, Bgr32Layout>,
    nullptr,
    nullptr,
    ConvertTo16<Sse2Lanes, Rgb565Layout>,
    ConvertTo16<Sse2Lanes, Bgr565Layout>,
    ConvertTo16<Sse2Lanes, Rgb555Layout>,
    ConvertTo16<Sse2Lanes, Bgr555Layout>,
};

} // namespace pelk::detail

#endif
