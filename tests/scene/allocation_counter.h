#pragma once

// How many times the program's operator new has run so far, and how many
// bytes it was asked for in all. Linking allocation_counter.cpp replaces the
// global allocation functions.
long AllocationCount();
long long AllocatedBytes();
