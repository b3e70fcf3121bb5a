#pragma once

// The instruction sets the pixel loops may use. Every path gives the same
// bits as the portable one; a path is only ever taken on a CPU that has it.

#include <vector>

// SIMD paths are built for x86-64 with GCC or Clang, outside Windows: the
// Windows ABIs do not keep the stack aligned for 32-byte spills, and MSVC has
// no target attributes. Everything else runs the portable loops.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(_WIN32)
#define PELK_X86_SIMD 1
#else
#define PELK_X86_SIMD 0
#endif

namespace pelk::detail {

// Ordered: each path may use everything of the ones before it.
enum class PixelPath { Portable, Sse2, Ssse3, Avx2 };

// The best path this CPU runs.
PixelPath DetectedPixelPath();

// The path the pixel loops take; the detected one unless forced.
PixelPath ActivePixelPath();

// Makes the loops take `path`, or the detected one if the CPU lacks it, and
// returns the path now taken. Tests force each path in turn.
PixelPath ForcePixelPath(PixelPath path);

// Every path this CPU runs, the portable one first.
std::vector<PixelPath> SupportedPixelPaths();

const char* PixelPathName(PixelPath path);

} // namespace pelk::detail
