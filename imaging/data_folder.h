#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Where the engine's shipped files are: the font sheet, the examples' images,
// meshes and paths. The package names its installed folder (share/pelk under
// the prefix) with the compile definition PELK_DATA_DIR, the build tree its
// assets/ folder; both are read here, in the program's own compilation, so an
// installation moved to another prefix is still found.
namespace pelk {

// The environment variable PELK_DATA_DIR when set and not empty, else the
// folder the package names, else empty.
inline std::string DataFolder()
{
    const char* chosen = std::getenv("PELK_DATA_DIR");
    if (chosen && *chosen) {
        return chosen;
    }
#ifdef PELK_DATA_DIR
    return PELK_DATA_DIR;
#else
    return std::string();
#endif
}

namespace detail {

inline bool Opens(const std::string& path)
{
    std::FILE* const file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    std::fclose(file);
    return true;
}

} // namespace detail
} // namespace pelk

// The path to read the file name from: name itself when it opens as given
// (from the working directory, or absolute), else the file of that name in
// the data folder when that opens, else empty.
inline std::string PELKDataPath(const char* name)
{
    const std::string given = name ? name : "";
    if (given.empty() || pelk::detail::Opens(given)) {
        return given;
    }
    const std::string folder = pelk::DataFolder();
    if (folder.empty()) {
        return std::string();
    }
    const std::string shipped = folder + "/" + given;
    return pelk::detail::Opens(shipped) ? shipped : std::string();
}
