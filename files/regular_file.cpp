/*
 * Reads an owned descriptor in bounded transfers and counts down the size taken at opening; a
 * failed open leaves a negative descriptor, which reads as empty.
 */
#include "regular_file.h"

#include "../port/port.h"

#include <algorithm>

namespace pelk::detail {

RegularFile::RegularFile(const char* path)
{
    if (path != nullptr) {
        descriptor = OpenRegularFile(path, &unread);
    }
    if (descriptor < 0) {
        unread = 0;
    }
}

RegularFile::~RegularFile()
{
    if (descriptor >= 0) {
        CloseFile(descriptor);
    }
}

std::size_t RegularFile::Read(unsigned char* into, std::size_t count)
{
    std::size_t total = 0;
    while (descriptor >= 0 && total < count) {
        const std::ptrdiff_t got = ReadFileBytes(descriptor, into + total, std::min(count - total, MOST_PER_TRANSFER));
        // An error ends the read as the file's end does, keeping the bytes already read.
        if (got <= 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    // A file that grew from 10 to 12 bytes leaves 0 here, not a wrapped count.
    unread -= std::min<std::uint64_t>(total, unread);
    return total;
}

} // namespace pelk::detail
