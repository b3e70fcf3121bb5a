#pragma once

#include <cstddef>

// How many times the program's operator new has run so far, and how many
// bytes it was asked for in all. Linking allocation_counter.cpp replaces the
// global allocation functions.
long AllocationCount();
long long AllocatedBytes();
// Makes the nth allocation from now on fail (1 the next one), once: the
// throwing forms throw std::bad_alloc, the nothrow forms return nullptr.
// 0 fails none.
void FailAllocation(long nth);
// The bytes operator new has handed out and not yet taken back, and the
// most there have been since the last ResetPeakLiveBytes.
std::size_t LiveBytes();
std::size_t PeakLiveBytes();
void ResetPeakLiveBytes();
