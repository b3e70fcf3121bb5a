// The SSE2 converters: the x86-64 baseline, so no target attribute is needed.
// The 24-bit formats need a byte shuffle and start at SSSE3.

#include "../simd/pixel_path.h"

#if PELK_SSE2_PATH

#include "../simd/lanes_sse2.h"
#include "row_converters_plain.h"
#include "row_converters_simd.h"

namespace pelk::detail {

extern const RowConverters SSE2_ROW_CONVERTERS;
const RowConverters SSE2_ROW_CONVERTERS = {
    PlainToRGB32,
    Converter<ConvertTo32<Sse2Lanes, Bgr32Layout>, PlainToBGR32, 4>,
    PlainToRGB24,
    PlainToBGR24,
    Converter<ConvertTo16<Sse2Lanes, Rgb565Layout>, PlainToRGB565, 2>,
    Converter<ConvertTo16<Sse2Lanes, Bgr565Layout>, PlainToBGR565, 2>,
    Converter<ConvertTo16<Sse2Lanes, Rgb555Layout>, PlainToRGB555, 2>,
    Converter<ConvertTo16<Sse2Lanes, Bgr555Layout>, PlainToBGR555, 2>,
};

} // namespace pelk::detail

#endif
