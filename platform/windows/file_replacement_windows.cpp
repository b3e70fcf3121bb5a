#include "../../port/port.h"

#include "system_windows.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <string>
#include <sys/stat.h>

// The new bytes go to a file under a short unique name beside the file,
// which is moved over it at the end.

namespace pelk::detail {

struct FileReplacement {
    int descriptor = -1;
    std::string target;
    std::string working;
};

namespace {

constexpr int NAME_ATTEMPTS = 16;

// Apart across processes (the id), threads (the count) and runs (the clock);
// short, so that any name the folder takes can be saved.
std::string WorkingName(const std::string& target)
{
    static std::atomic<std::uint32_t> count{0};
    const std::size_t slash = target.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::uint64_t mix = (std::uint64_t(GetCurrentProcessId()) << 40) ^ GetTickCount64() ^
                              (std::uint64_t(++count) * 0x9E3779B97F4A7C15u);
    char unique[24];
    std::snprintf(unique, sizeof unique, ".pelk-%016llx", static_cast<unsigned long long>(mix));
    return folder + unique;
}

// Only a regular file, or nothing, may be replaced.
bool Replaceable(const std::string& target)
{
    struct _stat64 info;
    return _stat64(target.c_str(), &info) == 0 ? (info.st_mode & _S_IFMT) == _S_IFREG : errno == ENOENT;
}

} // namespace

FileReplacement* BeginReplacement(const char* path, int* descriptor)
{
    auto replacement = std::make_unique<FileReplacement>();
    replacement->target = path;
    if (replacement->target.empty() || !Replaceable(replacement->target)) {
        return nullptr;
    }
    for (int attempt = 0; attempt < NAME_ATTEMPTS && replacement->descriptor < 0; ++attempt) {
        replacement->working = WorkingName(replacement->target);
        replacement->descriptor =
            _open(replacement->working.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
    }
    if (replacement->descriptor < 0) {
        return nullptr;
    }
    *descriptor = replacement->descriptor;
    return replacement.release();
}

bool CommitReplacement(FileReplacement* replacement)
{
    const std::unique_ptr<FileReplacement> ending(replacement);
    const bool committed = _commit(ending->descriptor) == 0;
    const bool closed = _close(ending->descriptor) == 0;
    const bool moved = committed && closed && Replaceable(ending->target) &&
                       MoveFileExA(ending->working.c_str(), ending->target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!moved) {
        std::remove(ending->working.c_str());
    }
    return moved;
}

void AbandonReplacement(FileReplacement* replacement)
{
    const std::unique_ptr<FileReplacement> ending(replacement);
    _close(ending->descriptor);
    std::remove(ending->working.c_str());
}

} // namespace pelk::detail
