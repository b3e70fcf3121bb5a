#pragma once

#include <cstddef>
#include <string>

namespace pelk::detail {

// Writes a file that is either whole or not there at all: the bytes go to a
// new temporary file beside the destination, which takes its place (replacing a
// regular file there) only once every write, the flush to disk and the close
// have succeeded. A writer that is not committed removes its temporary file,
// and a failure leaves whatever path held before untouched.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const char* destination);
    ~WholeFileWriter();

    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Appends every byte, or fails; after a failure nothing more is written.
    bool Write(const unsigned char* bytes, std::size_t count);
    // True when path now holds exactly the bytes written.
    bool Commit();

private:
    std::string path;
    std::string temporary; // empty once there is none to remove
    int descriptor = -1;
    bool failed = false;
};

} // namespace pelk::detail
