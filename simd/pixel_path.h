#pragma once

// The instruction sets the pixel loops may use, and the one switch that picks
// among them. Every path gives the same bits as the portable one; a path is
// only ever taken on a CPU that has it.

#include "../detail/forced_choice.h"

#include <vector>

// SSE2 is part of x86-64, so its path needs no target attribute and is built
// wherever the target is x86-64. The paths above it are built with GCC or
// Clang outside Windows: they need target attributes, which MSVC lacks, and
// 32-byte spills, which the Windows ABIs do not align.
#if defined(__x86_64__) || defined(_M_X64)
#define PELK_SSE2_PATH 1
#else
#define PELK_SSE2_PATH 0
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(_WIN32)
#define PELK_X86_SIMD 1
#else
#define PELK_X86_SIMD 0
#endif

// A path's table where the build has that path, else nullptr (see PathTables).
#if PELK_SSE2_PATH
#define PELK_SSE2_TABLE(table) (&(table))
#else
#define PELK_SSE2_TABLE(table) nullptr
#endif
#if PELK_X86_SIMD
#define PELK_X86_TABLE(table) (&(table))
#else
#define PELK_X86_TABLE(table) nullptr
#endif

namespace pelk::detail {

// Ordered: each path may use everything of the ones before it. Avx512 is
// AVX-512 F, BW and VL, used for their per-pixel masks.
enum class PixelPath { Portable, Sse2, Ssse3, Avx2, Avx512 };
constexpr int PIXEL_PATH_COUNT = 5;

// The best path this CPU runs.
PixelPath DetectedPixelPath();

// The forced path, or the detected one once read. Written only while no
// thread draws (ForcePixelPath).
extern ForcedChoice<PixelPath> ACTIVE_PIXEL_PATH;

// The path the pixel loops take; the detected one unless forced. Safe to call
// from any thread; inline, as the public row converters read it on every row.
inline PixelPath ActivePixelPath()
{
    return ACTIVE_PIXEL_PATH.Active(DetectedPixelPath);
}

// Makes the loops take `path`, or the detected one if the CPU lacks it, and
// returns the path now taken. Tests force each path in turn, while no other
// thread draws.
PixelPath ForcePixelPath(PixelPath path);

// Every path this CPU runs, the portable one first.
std::vector<PixelPath> SupportedPixelPaths();

const char* PixelPathName(PixelPath path);

// One kind of work's function table for every path, fixed before the
// program starts: the active one is one load away, so a caller binds its
// functions when it picks them, with no search. A path without a table of its
// own takes that of the nearest path below it; nullptr throughout means the
// caller's plain loop is the only one.
template <class Table>
class PathTables {
public:
    // Each path's own table, or nullptr where the build has none.
    constexpr PathTables(const Table* portable, const Table* sse2, const Table* ssse3, const Table* avx2,
                         const Table* avx512 = nullptr)
        : tables{portable, Or(sse2, portable), Or(ssse3, Or(sse2, portable)), Or(avx2, Or(ssse3, Or(sse2, portable))),
                 Or(avx512, Or(avx2, Or(ssse3, Or(sse2, portable))))}
    {
    }

    const Table* For(PixelPath path) const { return tables[static_cast<int>(path)]; }
    const Table* Active() const { return For(ActivePixelPath()); }

private:
    static constexpr const Table* Or(const Table* own, const Table* below) { return own != nullptr ? own : below; }

    const Table* tables[PIXEL_PATH_COUNT];
};

} // namespace pelk::detail
