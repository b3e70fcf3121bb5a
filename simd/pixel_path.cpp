/*
 * Finds the best instruction set this CPU offers the pixel loops and lets a caller force another.
 * The detected path is the limit handed to both the forcing and the listing of paths.
 */
#include "pixel_path.h"

namespace pelk::detail {

namespace {

PixelPath Detect()
{
#if PELK_X86_SIMD
    __builtin_cpu_init();
    // Tested from the most capable set down, as the first match returns and an AVX-512 CPU also
    // has AVX2.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl")) {
        return PixelPath::Avx512;
    }
    if (__builtin_cpu_supports("avx2")) {
        return PixelPath::Avx2;
    }
    if (__builtin_cpu_supports("ssse3")) {
        return PixelPath::Ssse3;
    }
#endif
#if PELK_SSE2_PATH
    return PixelPath::Sse2; // the x86-64 baseline
#else
    return PixelPath::Portable;
#endif
}

} // namespace

PixelPath DetectedPixelPath()
{
    // A function static, so detection runs once even if several threads call first.
    static const PixelPath detected = Detect();
    return detected;
}

ForcedChoice<PixelPath> ACTIVE_PIXEL_PATH;

PixelPath ForcePixelPath(PixelPath path)
{
    return ACTIVE_PIXEL_PATH.Force(path, DetectedPixelPath());
}

std::vector<PixelPath> SupportedPixelPaths()
{
    return ForcedChoice<PixelPath>::UpTo(DetectedPixelPath());
}

const char* PixelPathName(PixelPath path)
{
    switch (path) {
    case PixelPath::Portable: return "portable";
    case PixelPath::Sse2: return "sse2";
    case PixelPath::Ssse3: return "ssse3";
    case PixelPath::Avx2: return "avx2";
    case PixelPath::Avx512: return "avx512";
    }
    return "unknown";
}

} // namespace pelk::detail
