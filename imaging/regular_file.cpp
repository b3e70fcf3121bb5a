/*
 * Opens a path, keeps the descriptor only when it names a regular file, and hands out its bytes
 * through Read. A rejected file is closed at once and the descriptor set to -1, which makes Read
 * return 0 and the destructor do nothing. Macros cover the Windows and POSIX call names, so the
 * class code is shared.
 */
#include "regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#define PELK_OPEN _open
#define PELK_READ _read
#define PELK_CLOSE _close
#define PELK_FSTAT _fstat64
#define PELK_STAT_TYPE struct _stat64
#define PELK_OPEN_FLAGS (_O_RDONLY | _O_BINARY)
#define PELK_IS_REGULAR(mode) (((mode) & _S_IFMT) == _S_IFREG)
#else
#include <unistd.h>
#define PELK_OPEN open
#define PELK_READ read
#define PELK_CLOSE close
#define PELK_FSTAT fstat
#define PELK_STAT_TYPE struct stat
// O_NONBLOCK keeps the open of a FIFO from waiting for a writer; it changes
// nothing for the regular files that are kept.
#define PELK_OPEN_FLAGS (O_RDONLY | O_NONBLOCK | O_CLOEXEC)
#define PELK_IS_REGULAR(mode) S_ISREG(mode)
#endif

namespace pelk::detail {

namespace {

// Largest single read request; the platforms take an int or unsigned count.
constexpr std::size_t MOST_PER_READ = 1u << 30;

} // namespace

RegularFile::RegularFile(const char* path)
{
    if (path == nullptr) {
        return;
    }
    descriptor = PELK_OPEN(path, PELK_OPEN_FLAGS);
    if (descriptor < 0) {
        return;
    }
    PELK_STAT_TYPE info;
    // Checking the open descriptor rather than the path means the file examined is the one read
    // later.
    if (PELK_FSTAT(descriptor, &info) != 0 || !PELK_IS_REGULAR(info.st_mode) || info.st_size < 0) {
        PELK_CLOSE(descriptor);
        descriptor = -1;
        return;
    }
    unread = static_cast<std::uint64_t>(info.st_size);
}

RegularFile::~RegularFile()
{
    if (descriptor >= 0) {
        PELK_CLOSE(descriptor);
    }
}

std::size_t RegularFile::Read(unsigned char* into, std::size_t count)
{
    std::size_t total = 0;
    while (descriptor >= 0 && total < count) {
        const std::size_t wanted = count - total < MOST_PER_READ ? count - total : MOST_PER_READ;
        const auto got = PELK_READ(descriptor, into + total, static_cast<unsigned>(wanted));
        // A signal interrupted the read before any byte arrived, so the same request is repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    // Clamped because the file may have grown since it was opened: 12 bytes read with 10 unread
    // gives 0, not a wrapped huge count.
    unread -= total < unread ? total : unread;
    return total;
}

} // namespace pelk::detail
