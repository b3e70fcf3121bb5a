#pragma once

#include <cstddef>

// The bytes the program's operator new has handed out and not yet taken
// back, and the most there have been since the last ResetPeakLiveBytes.
// Linking live_bytes.cpp replaces the global allocation functions.
std::size_t LiveBytes();
std::size_t PeakLiveBytes();
void ResetPeakLiveBytes();
