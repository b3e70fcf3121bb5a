/*
 * Names the temporary file a save writes in its target's folder and clears away one left behind.
 * FolderOf finds the folder, WorkingName builds the name for each attempt, and RemoveIfAbandoned
 * frees a name whose lock nobody holds. The calls share only the atomic counter behind unique
 * names.
 */
#include "working_names_posix.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelk::detail {

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // For "/a" the slash is at 0, and substr would give an empty folder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string WorkingName(const std::string& folder, unsigned attempt)
{
    const std::string own = folder + "/.pelk-replacing";
    if (attempt == 0) {
        return own;
    }
    // Apart across processes (the id), threads (the count) and runs (the clock).
    static std::atomic<std::uint64_t> count{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::uint64_t mix = (std::uint64_t(getpid()) << 40) ^ (std::uint64_t(now.tv_sec) << 30) ^
                              std::uint64_t(now.tv_nsec) ^ (++count * 0x9E3779B97F4A7C15u);
    char unique[20];
    std::snprintf(unique, sizeof unique, "-%016llx", static_cast<unsigned long long>(mix));
    return own + unique;
}

bool RemoveIfAbandoned(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // Only a missing file counts as free; a symbolic link fails with ELOOP and gives false.
        return errno == ENOENT;
    }
    // Removed only while it is still the file that was found unlocked.
    struct stat held;
    struct stat named;
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
    const bool removed = flock(descriptor, LOCK_EX | LOCK_NB) == 0 && fstat(descriptor, &held) == 0 &&
                         S_ISREG(held.st_mode) && lstat(path.c_str(), &named) == 0 && named.st_ino == held.st_ino &&
                         named.st_dev == held.st_dev && unlink(path.c_str()) == 0;
    // Closing drops the lock, so it is held until after the unlink.
    close(descriptor);
    return removed;
}

} // namespace pelk::detail
