#pragma once

// How many times the program's operator new has run so far. Linking
// allocation_counter.cpp replaces the global allocation functions.
long AllocationCount();
