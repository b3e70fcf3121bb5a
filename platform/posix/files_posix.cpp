#include "../../port/port.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelk::detail {

// O_NONBLOCK keeps the open of a FIFO from waiting for a writer; it changes
// nothing for the regular files that are kept.
int OpenRegularFile(const char* path, std::uint64_t* size)
{
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return -1;
    }
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        close(descriptor);
        return -1;
    }
    *size = static_cast<std::uint64_t>(info.st_size);
    return descriptor;
}

std::ptrdiff_t ReadFileBytes(int descriptor, unsigned char* into, std::size_t count)
{
    ssize_t got;
    do {
        got = read(descriptor, into, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

std::ptrdiff_t WriteFileBytes(int descriptor, const unsigned char* from, std::size_t count)
{
    ssize_t put;
    do {
        put = write(descriptor, from, count);
    } while (put < 0 && errno == EINTR);
    return put;
}

void CloseFile(int descriptor)
{
    close(descriptor);
}

} // namespace pelk::detail
