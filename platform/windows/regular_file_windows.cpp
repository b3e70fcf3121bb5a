#include "../../imaging/regular_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace pelk::detail {

namespace {

// Largest single read request: the runtime takes an unsigned int count.
constexpr std::size_t MOST_PER_READ = std::size_t(1) << 30;

} // namespace

// Opening does not block here: a pipe or device is refused once open.
RegularFile::RegularFile(const char* path)
{
    if (path == nullptr) {
        return;
    }
    descriptor = _open(path, _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        return;
    }
    struct _stat64 info;
    if (_fstat64(descriptor, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG || info.st_size < 0) {
        _close(descriptor);
        descriptor = -1;
        return;
    }
    unread = static_cast<std::uint64_t>(info.st_size);
}

RegularFile::~RegularFile()
{
    if (descriptor >= 0) {
        _close(descriptor);
    }
}

std::size_t RegularFile::Read(unsigned char* into, std::size_t count)
{
    std::size_t total = 0;
    while (descriptor >= 0 && total < count) {
        const std::size_t wanted = count - total < MOST_PER_READ ? count - total : MOST_PER_READ;
        const int got = _read(descriptor, into + total, static_cast<unsigned>(wanted));
        if (got <= 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    unread -= total < unread ? total : unread;
    return total;
}

} // namespace pelk::detail
