#include "pixel_path.h"

namespace pelk::detail {

namespace {

PixelPath Detect()
{
#if PELK_X86_SIMD
    __builtin_cpu_init();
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
    static const PixelPath detected = Detect();
    return detected;
}

std::atomic<int> ACTIVE_PIXEL_PATH{-1};

PixelPath SettleActivePixelPath()
{
    int expected = -1;
    ACTIVE_PIXEL_PATH.compare_exchange_strong(expected, static_cast<int>(DetectedPixelPath()),
                                              std::memory_order_relaxed);
    return static_cast<PixelPath>(ACTIVE_PIXEL_PATH.load(std::memory_order_relaxed));
}

PixelPath ForcePixelPath(PixelPath path)
{
    const PixelPath taken = path <= DetectedPixelPath() ? path : DetectedPixelPath();
    ACTIVE_PIXEL_PATH.store(static_cast<int>(taken), std::memory_order_relaxed);
    return taken;
}

std::vector<PixelPath> SupportedPixelPaths()
{
    std::vector<PixelPath> paths;
    for (PixelPath path :
         {PixelPath::Portable, PixelPath::Sse2, PixelPath::Ssse3, PixelPath::Avx2, PixelPath::Avx512}) {
        if (path <= DetectedPixelPath()) {
            paths.push_back(path);
        }
    }
    return paths;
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
