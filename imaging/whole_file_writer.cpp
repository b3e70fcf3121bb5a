/*
 * Builds a file under a temporary name and puts it in the destination's place only at the end. The
 * constructor creates the temporary, Write appends to it, and Commit finishes and renames it. They
 * share one failure flag: once a creation, write or Commit has set it, later calls return false.
 */
#include "whole_file_writer.h"

#include "../platform/port.h"

#include <algorithm>
#include <cstdio>

namespace pelk::detail {

namespace {

// Temporary names tried beside the file, for when an earlier run left one.
constexpr int TEMPORARY_NAMES = 16;

std::string TemporaryName(const std::string& path, int attempt)
{
    return attempt == 0 ? path + ".tmp" : path + "." + std::to_string(attempt) + ".tmp";
}

} // namespace

WholeFileWriter::WholeFileWriter(const char* destination) : path(destination != nullptr ? destination : "")
{
    for (int attempt = 0; destination != nullptr && descriptor < 0 && attempt < TEMPORARY_NAMES; ++attempt) {
        temporary = TemporaryName(path, attempt);
        descriptor = CreateNewFile(temporary.c_str());
    }
    if (descriptor < 0) {
        temporary.clear();
        failed = true;
    }
}

WholeFileWriter::~WholeFileWriter()
{
    if (descriptor >= 0) {
        CloseFile(descriptor);
    }
    if (!temporary.empty()) {
        std::remove(temporary.c_str());
    }
}

bool WholeFileWriter::Write(const unsigned char* bytes, std::size_t count)
{
    while (!failed && count > 0) {
        // A transfer may take fewer bytes than asked, so the loop advances by what was taken; zero
        // counts as failure, or it could spin forever.
        const std::ptrdiff_t put = WriteFileBytes(descriptor, bytes, std::min(count, MOST_PER_TRANSFER));
        if (put <= 0) {
            failed = true;
            break;
        }
        bytes += put;
        count -= static_cast<std::size_t>(put);
    }
    return !failed;
}

bool WholeFileWriter::Commit()
{
    if (failed) {
        return false;
    }
    const bool finished = FinishFile(descriptor);
    // Cleared before the result is tested, so that the destructor does not close it again.
    descriptor = -1;
    failed = true; // committed or not, the writer is done
    if (!finished || !ReplaceFileWith(temporary.c_str(), path.c_str())) {
        return false;
    }
    temporary.clear();
    return true;
}

} // namespace pelk::detail
