#include "../port.h"

#include <cerrno>
#include <cstdio>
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

// The mode a file made by fopen gets: all may read and write, less the umask.
int CreateNewFile(const char* path)
{
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

// The web's files live in memory, with no disk to sync to (and there the
// sync call fails under Asyncify).
bool FinishFile(int descriptor)
{
#if defined(__EMSCRIPTEN__)
    const bool synced = true;
#else
    const bool synced = fsync(descriptor) == 0;
#endif
    return close(descriptor) == 0 && synced;
}

// rename replaces a file in one step; it would replace a device or a FIFO
// as readily, so only a regular file, or nothing, may be there.
bool ReplaceFileWith(const char* from, const char* to)
{
    struct stat info;
    if (stat(to, &info) == 0 ? !S_ISREG(info.st_mode) : errno != ENOENT) {
        return false;
    }
    return std::rename(from, to) == 0;
}

} // namespace pelk::detail
