#pragma once

#include <cerrno>
#include <string>

// The name a new file has in its folder until it replaces the old one. Each
// folder has one, short so that any name the folder takes can be saved, and
// the same for every save, so that the next save there removes one a killed
// process left: a file under it is locked while in use and removed only when
// no process holds that lock. Saves that meet one in use take a unique name.

namespace pelk::detail {

// The folder part of path: "." when it has none.
std::string FolderOf(const std::string& path);

// The folder's working name ("" for attempt 0), or a unique one after it.
std::string WorkingName(const std::string& folder, unsigned attempt);

// Removes the file at path when no process holds it locked; true when path
// is then free.
bool RemoveIfAbandoned(const std::string& path);

// Takes a working name in folder with take(name), which gives 0 or errno
// (EEXIST when the name is held already): the folder's own, freed first when
// abandoned, else a unique one. "" when none was taken, with the last error
// in *error.
template <typename Take>
std::string TakeWorkingName(const std::string& folder, Take take, int* error)
{
    constexpr unsigned ATTEMPTS = 16;
    for (unsigned attempt = 0; attempt < ATTEMPTS; ++attempt) {
        const std::string name = WorkingName(folder, attempt);
        *error = take(name);
        if (*error == EEXIST && attempt == 0 && RemoveIfAbandoned(name)) {
            *error = take(name);
        }
        if (*error == 0) {
            return name;
        }
        if (*error != EEXIST) {
            return "";
        }
    }
    return "";
}

} // namespace pelk::detail
