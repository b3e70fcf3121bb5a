#include "../port.h"

#include "system_windows.h"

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

int CreateNewFile(const char* path)
{
    return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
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

bool FinishFile(int descriptor)
{
    const bool committed = _commit(descriptor) == 0;
    return _close(descriptor) == 0 && committed;
}

// Only a regular file, or nothing, may be replaced.
bool ReplaceFileWith(const char* from, const char* to)
{
    struct _stat64 info;
    if (_stat64(to, &info) == 0 ? (info.st_mode & _S_IFMT) != _S_IFREG : errno != ENOENT) {
        return false;
    }
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

} // namespace pelk::detail
