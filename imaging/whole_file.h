#pragma once

#include <cstddef>

namespace pelk::detail {

// Writes the bytes as the file at path, replacing any file there, so that
// the file is whole or not there at every moment: the bytes go to a file
// beside it (path with ".part" added), which is renamed over it once
// complete, or removed when writing fails. Returns whether the file was made.
bool WriteWholeFile(const char* path, const unsigned char* data, std::size_t size);

} // namespace pelk::detail
