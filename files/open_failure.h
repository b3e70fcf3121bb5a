#pragma once

#include "load_status.h"

namespace pelk::detail {

// Why RegularFile could not open a path: NotRegularFile for a directory,
// device or pipe, otherwise NotFound (nothing there, no path, or a regular
// file this process may not read).
LoadStatus WhyNotOpened(const char* path);

} // namespace pelk::detail
