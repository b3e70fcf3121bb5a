#include "../../port/port.h"

#include "working_names_posix.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// A file gets its new contents in the first of these ways that works:
// - an unnamed file in the folder of the file the path names (links
//   followed), linked in at the end (Linux's O_TMPFILE): a process killed
//   while writing leaves nothing;
// - where the file system has no unnamed files, a file under a working name
//   (working_names_posix.h), renamed over the file at the end;
// - the file itself, written over, when a new file in its place would unlink
//   it from its other names, or cannot be made or moved there.

namespace pelk::detail {

struct FileReplacement {
    enum class Way { Unnamed, Named, InPlace };
    Way way = Way::InPlace;
    int descriptor = -1;
    bool existed = false;
    std::string target; // the file that gets the bytes
    std::string folder;
    std::string working; // the named file (Way::Named)
};

namespace {

using Way = FileReplacement::Way;

constexpr int MOST_LINKS_FOLLOWED = 40; // Linux's own limit

std::string ReadLink(const std::string& path)
{
    std::string text(256, '\0');
    for (;;) {
        const ssize_t got = readlink(path.c_str(), &text[0], text.size());
        if (got < 0) {
            return "";
        }
        if (std::size_t(got) < text.size()) {
            text.resize(std::size_t(got));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// The file path names once symbolic links are followed (a dangling link's
// target is made there); "" for a loop of links or one that cannot be read.
std::string FollowLinks(std::string path)
{
    for (int followed = 0; followed <= MOST_LINKS_FOLLOWED; ++followed) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        const std::string link = ReadLink(path);
        if (link.empty()) {
            return "";
        }
        path = link[0] == '/' ? link : FolderOf(path) + "/" + link;
    }
    return "";
}

// In a sticky folder (/tmp) only the owner of the file or of the folder may
// rename over the file.
bool StickyFolderKeeps(const std::string& folder, const struct stat& file)
{
    struct stat info;
    const uid_t self = geteuid();
    return stat(folder.c_str(), &info) == 0 && (info.st_mode & S_ISVTX) != 0 && self != 0 && file.st_uid != self &&
           info.st_uid != self;
}

#if defined(__linux__) && defined(O_TMPFILE)
// The process links a descriptor itself with the privilege to, else through
// its entry in /proc.
int LinkUnnamed(int descriptor, const std::string& name)
{
    if (linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    if (errno == EEXIST) {
        return EEXIST;
    }
    const std::string entry = "/proc/self/fd/" + std::to_string(descriptor);
    return linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Without /proc only the privileged may link it in: then a named file is the way.
bool CanLinkUnnamed(int descriptor)
{
    const std::string entry = "/proc/self/fd/" + std::to_string(descriptor);
    return geteuid() == 0 || access(entry.c_str(), F_OK) == 0;
}

// Locked at once: the working name it may take at the end is then in use.
int CreateUnnamed(const std::string& folder, mode_t mode)
{
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (descriptor >= 0 && (!CanLinkUnnamed(descriptor) || flock(descriptor, LOCK_EX) != 0)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}
#else
int LinkUnnamed(int, const std::string&)
{
    return ENOSYS;
}

int CreateUnnamed(const std::string&, mode_t)
{
    return -1;
}
#endif

// Made new under a working name and locked at once.
int CreateNamed(const std::string& folder, mode_t mode, std::string* working, int* error)
{
    int descriptor = -1;
    *working = TakeWorkingName(
        folder,
        [&](const std::string& name) {
            descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (descriptor < 0) {
                return errno;
            }
            if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
                // Taken for an abandoned one by a saver removing it.
                close(descriptor);
                descriptor = -1;
                return EEXIST;
            }
            return 0;
        },
        error);
    return descriptor;
}

// Emptied for its new contents, once known to be a regular file.
int OpenInPlace(const std::string& target)
{
    const int descriptor = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (descriptor >= 0 && (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || ftruncate(descriptor, 0) != 0)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

// The process may give a file its own group, or one it belongs to; any
// owner only with the privilege to.
bool GiveOwnerAndGroup(int descriptor, const struct stat& old)
{
    return fchown(descriptor, old.st_uid, old.st_gid) == 0 || fchown(descriptor, uid_t(-1), old.st_gid) == 0;
}

// The new file stands for the old one. The mode goes last: a change of owner
// clears the set-id bits.
void TakeOwnerAndMode(int descriptor, const struct stat& old)
{
    GiveOwnerAndGroup(descriptor, old);
    fchmod(descriptor, old.st_mode & 07777);
}

// The web's files live in memory, with no disk to sync to (and there the
// sync call fails under Asyncify).
bool Sync(int descriptor)
{
#if defined(__EMSCRIPTEN__)
    static_cast<void>(descriptor);
    return true;
#else
    return fsync(descriptor) == 0;
#endif
}

// Only a regular file, or nothing, may be replaced: rename would replace a
// link, a device or a FIFO as readily.
bool MoveOver(const std::string& from, const std::string& to)
{
    struct stat info;
    const bool replaceable = lstat(to.c_str(), &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
    if (replaceable && rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    unlink(from.c_str());
    return false;
}

// Gives the unnamed file the target's name: straight when that is free, else
// under a working name then renamed over the target.
bool LinkIn(const FileReplacement& replacement)
{
    int error = replacement.existed ? EEXIST : LinkUnnamed(replacement.descriptor, replacement.target);
    if (error != EEXIST) {
        return error == 0;
    }
    const std::string working = TakeWorkingName(
        replacement.folder, [&](const std::string& name) { return LinkUnnamed(replacement.descriptor, name); }, &error);
    return !working.empty() && MoveOver(working, replacement.target);
}

} // namespace

FileReplacement* BeginReplacement(const char* path, int* descriptor)
{
    const std::string target = FollowLinks(path);
    struct stat old;
    const bool existed = !target.empty() && lstat(target.c_str(), &old) == 0;
    if (target.empty() || target.back() == '/' || (existed ? !S_ISREG(old.st_mode) : errno != ENOENT)) {
        return nullptr;
    }
    auto replacement = std::make_unique<FileReplacement>();
    replacement->existed = existed;
    replacement->target = target;
    replacement->folder = FolderOf(target);
    // Until it holds the old file's mode, a new file is the owner's alone.
    const mode_t mode = existed ? 0600 : 0666;
    int error = 0;
    int made = -1;
    bool inPlace = existed && (old.st_nlink > 1 || StickyFolderKeeps(replacement->folder, old));
    if (!inPlace) {
        replacement->way = Way::Unnamed;
        made = CreateUnnamed(replacement->folder, mode);
        if (made < 0) {
            replacement->way = Way::Named;
            made = CreateNamed(replacement->folder, mode, &replacement->working, &error);
        }
        inPlace = made < 0 && existed && (error == EACCES || error == EPERM);
    }
    if (inPlace) {
        replacement->way = Way::InPlace;
        made = OpenInPlace(target);
    } else if (existed && made >= 0) {
        TakeOwnerAndMode(made, old);
    }
    if (made < 0) {
        return nullptr;
    }
    replacement->descriptor = made;
    *descriptor = made;
    return replacement.release();
}

bool CommitReplacement(FileReplacement* replacement)
{
    const std::unique_ptr<FileReplacement> ending(replacement);
    bool done = Sync(ending->descriptor);
    if (ending->way == Way::Named) {
        if (done) {
            done = MoveOver(ending->working, ending->target);
        } else {
            unlink(ending->working.c_str());
        }
    } else if (ending->way == Way::Unnamed) {
        done = done && LinkIn(*ending);
    }
    return close(ending->descriptor) == 0 && done;
}

void AbandonReplacement(FileReplacement* replacement)
{
    const std::unique_ptr<FileReplacement> ending(replacement);
    if (ending->way == Way::Named) {
        unlink(ending->working.c_str());
    }
    close(ending->descriptor);
}

} // namespace pelk::detail
