#pragma once

// How many times the test program has allocated with operator new so far:
// the program's operator new counts (allocation_count.cpp).
long AllocationCount();
