#include "../../port/port.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace pelk::detail {

// Opening does not block here: a pipe or device is refused once open.
int OpenRegularFile(const char* path, std::uint64_t* size)
{
    const int descriptor = _open(path, _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        return -1;
    }
    struct _stat64 info;
    if (_fstat64(descriptor, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG || info.st_size < 0) {
        _close(descriptor);
        return -1;
    }
    *size = static_cast<std::uint64_t>(info.st_size);
    return descriptor;
}

// The runtime takes an unsigned int count; requests are at most
// MOST_PER_TRANSFER bytes.
std::ptrdiff_t ReadFileBytes(int descriptor, unsigned char* into, std::size_t count)
{
    return _read(descriptor, into, static_cast<unsigned>(count));
}

std::ptrdiff_t WriteFileBytes(int descriptor, const unsigned char* from, std::size_t count)
{
    return _write(descriptor, from, static_cast<unsigned>(count));
}

void CloseFile(int descriptor)
{
    _close(descriptor);
}

} // namespace pelk::detail
