#include "../../imaging/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelk::detail {

namespace {

// Largest single read request.
constexpr std::size_t MOST_PER_READ = std::size_t(1) << 30;

} // namespace

// O_NONBLOCK keeps the open of a FIFO from waiting for a writer; it changes
// nothing for the regular files that are kept.
RegularFile::RegularFile(const char* path)
{
    if (path == nullptr) {
        return;
    }
    descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        close(descriptor);
        descriptor = -1;
        return;
    }
    unread = static_cast<std::uint64_t>(info.st_size);
}

RegularFile::~RegularFile()
{
    if (descriptor >= 0) {
        close(descriptor);
    }
}

std::size_t RegularFile::Read(unsigned char* into, std::size_t count)
{
    std::size_t total = 0;
    while (descriptor >= 0 && total < count) {
        const std::size_t wanted = count - total < MOST_PER_READ ? count - total : MOST_PER_READ;
        const ssize_t got = read(descriptor, into + total, wanted);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    unread -= total < unread ? total : unread;
    return total;
}

} // namespace pelk::detail
