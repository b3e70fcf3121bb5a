#pragma once

// An example's file, found as any program finds the engine's shipped files
// (PELKDataPath: the working directory first, then the data folder); when it
// is found nowhere the program says so and where it looked, and ends.
#include <pelk/pelk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string AssetPath(const char* program, const char* name)
{
    const std::string path = PELKDataPath(name);
    if (path.empty()) {
        const std::string folder = pelk::DataFolder();
        std::fprintf(stderr,
                     "%s: no se encuentra el archivo %s ni en la carpeta de trabajo ni en la carpeta de datos %s\n",
                     program, name, folder.empty() ? "(sin definir: PELK_DATA_DIR)" : folder.c_str());
        std::exit(1);
    }
    return path;
}
