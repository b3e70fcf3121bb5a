#pragma once

#include <cstddef>

namespace pelk::detail {
struct FileReplacement;

// Gives a file new contents that are there whole or not at all: the bytes
// take the file's place only once every write, the flush to disk and the
// close have succeeded, and a writer that is not committed leaves the file
// as it was. A symbolic link keeps naming its file, which gets the bytes (or
// is made). A file with other hard links, or in a folder that takes no new
// file, is written in place: every write checked, the file cut short by a
// failure (see BeginReplacement in port/port.h).
class WholeFileWriter {
public:
    explicit WholeFileWriter(const char* destination);
    ~WholeFileWriter();

    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Appends every byte, or fails; after a failure nothing more is written.
    bool Write(const unsigned char* bytes, std::size_t count);
    // True when the file now holds exactly the bytes written.
    bool Commit();

private:
    int descriptor = -1;                    // before replacement, which sets it
    FileReplacement* replacement = nullptr; // none once committed or failed
    bool failed = false;
};

} // namespace pelk::detail
