#pragma once

// How loading a file went, for the operations that tell it (LoadFontWithStatus,
// LoadMeshWithStatus, LoadPathWithStatus). Whatever the status, the object
// holds what the plain load operation leaves.
enum class LoadStatus {
    Opened,         // read in full
    NotFound,       // nothing readable at the path (or no path)
    NotRegularFile, // a directory, device or pipe, read as a file that cannot be opened
    Malformed,      // not a file of the format; `line` tells where, in text files
    CutShort,       // the file ended before the format did; `line` is where it ended
};

struct LoadResult {
    LoadStatus status;
    // The line (from 1) of a malformed or cut-short text file; 0 otherwise.
    int line;
};
