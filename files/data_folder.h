#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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

// Says on stderr that the file of that name was found nowhere, naming the
// working directory and the data folder (empty: none is named).
inline void ReportNotFound(const std::string& name, const std::string& folder)
{
    std::error_code failed;
    const std::string here = std::filesystem::current_path(failed).string();
    const char* const working = failed ? "(desconocida)" : here.c_str();
    if (folder.empty()) {
        std::fprintf(stderr,
                     "pelk: no se encuentra el archivo %s en la carpeta de trabajo %s, y no hay carpeta de datos (ni "
                     "la variable de entorno PELK_DATA_DIR ni la definición PELK_DATA_DIR al compilar la nombran)\n",
                     name.c_str(), working);
    } else {
        std::fprintf(
            stderr, "pelk: no se encuentra el archivo %s ni en la carpeta de trabajo %s ni en la carpeta de datos %s\n",
            name.c_str(), working, folder.c_str());
    }
    std::fflush(stderr);
}

} // namespace detail
} // namespace pelk

// The path to read the file name from: name itself when it opens as given
// (from the working directory, or absolute), else the file of that name in
// the data folder when that opens, else empty, after saying on stderr which
// file was looked for and where.
inline std::string PELKDataPath(const char* name)
{
    const std::string given = name ? name : "";
    if (given.empty() || pelk::detail::Opens(given)) {
        return given;
    }
    const std::string folder = pelk::DataFolder();
    if (!folder.empty()) {
        const std::string shipped = folder + "/" + given;
        if (pelk::detail::Opens(shipped)) {
            return shipped;
        }
    }
    pelk::detail::ReportNotFound(given, folder);
    return std::string();
}
