/*
 * Sends bytes to a pending replacement, which Commit hands over and the destructor abandons if
 * still held. The failed flag closes the writer for good, whether set by a null destination, a
 * failed start, a failed write or Commit itself.
 */
#include "whole_file_writer.h"

#include "../port/port.h"

#include <algorithm>

namespace pelk::detail {

WholeFileWriter::WholeFileWriter(const char* destination)
    : replacement(destination != nullptr ? BeginReplacement(destination, &descriptor) : nullptr),
      failed(replacement == nullptr)
{
}

WholeFileWriter::~WholeFileWriter()
{
    if (replacement != nullptr) {
        AbandonReplacement(replacement);
    }
}

bool WholeFileWriter::Write(const unsigned char* bytes, std::size_t count)
{
    while (!failed && count > 0) {
        const std::ptrdiff_t put = WriteFileBytes(descriptor, bytes, std::min(count, MOST_PER_TRANSFER));
        if (put <= 0) {
            failed = true;
            break;
        }
        // A short write is continued: 3 of 10 bytes put leaves 7 for the next turn.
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
    failed = true; // committed or not, the writer is done
    FileReplacement* const committing = replacement;
    // Cleared so that the destructor cannot abandon a replacement already handed to
    // CommitReplacement.
    replacement = nullptr;
    return CommitReplacement(committing);
}

} // namespace pelk::detail
