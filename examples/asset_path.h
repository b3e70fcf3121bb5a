#pragma once

// An example's file, found as any program finds the engine's shipped files
// (PELKDataPath: the working directory first, then the data folder); when it
// is found nowhere (PELKDataPath has said where it looked) the program ends.
#include <pelk/pelk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string AssetPath(const char* program, const char* name)
{
    const std::string path = PELKDataPath(name);
    if (path.empty()) {
        std::fprintf(stderr, "%s: falta el archivo %s\n", program, name);
        std::exit(1);
    }
    return path;
}
