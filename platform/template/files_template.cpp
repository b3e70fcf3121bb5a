// The files of the template port: none, so every load finds nothing and every
// save fails. A real port opens, reads and writes the system's files here; the
// engine loops over partial transfers itself (files/regular_file.h,
// files/whole_file_writer.h).
#include "../../port/port.h"

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// Open path for reading when it is a regular file, without blocking on a FIFO
// or a device, and put its size in *size; -1 for anything else.
int OpenRegularFile(const char*, std::uint64_t*)
{
    return -1;
}

// Move up to count bytes (at most MOST_PER_TRANSFER): the count moved, 0 at
// the end of a file, negative on an error; retry an interrupted call here.
std::ptrdiff_t ReadFileBytes(int, unsigned char*, std::size_t)
{
    return -1;
}

std::ptrdiff_t WriteFileBytes(int, const unsigned char*, std::size_t)
{
    return -1;
}

void CloseFile(int) {}

// New contents for the file path names: the descriptor the bytes go to, in a
// new file beside it that takes its place only at CommitReplacement (the file
// itself where a new one would change what it is); nullptr, with nothing
// changed, when it cannot be written.
FileReplacement* BeginReplacement(const char*, int* descriptor)
{
    *descriptor = -1;
    return nullptr;
}

// Put the bytes on the disk and in place; true when all of it succeeded.
// Either call ends the replacement.
bool CommitReplacement(FileReplacement*)
{
    return false;
}

void AbandonReplacement(FileReplacement*) {}

} // namespace pelk::detail
