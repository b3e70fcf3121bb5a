#pragma once

#include "../imaging/read_buffer.h"
#include "../imaging/regular_file.h"

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// Reads the fields of the engine's text files (meshes, paths). A field is the
// text up to its delimiter, which is consumed, and holds at most MAX_FIELD
// characters. A longer field keeps its first MAX_FIELD characters and fails
// the reader: every later field reads as empty, as does every field past the
// end of the file. Every line end (CR LF, LF or a lone CR) reads as one line
// feed. The file is read through one buffer, so only a window of it is held
// and no more of it is read than the fields asked for use.
class FieldReader {
public:
    static constexpr int MAX_FIELD = 255;

    // An unreadable file, one that is not a regular file, or a null path
    // reads as empty.
    explicit FieldReader(const char* path);
    explicit FieldReader(ByteSource& source);

    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    // The next field, zero-terminated; valid until the next read.
    const char* Field(char delimiter);
    void Skip(char delimiter) { Next(delimiter); }
    // atoi and atof of the next field (atof's double, then float); a field
    // with no number gives 0. Integers beyond the int range saturate.
    int Integer(char delimiter);
    float Real(char delimiter);

    // An upper bound on the characters later fields can hold.
    std::uint64_t Remaining() const { return failed ? 0 : buffer.Remaining(); }

private:
    struct Span {
        const char* text;
        std::size_t length;
    };
    // The next field, in place in the buffer: valid until the next read.
    Span Next(char delimiter);
    // The bytes a field can come from, at most MAX_FIELD + 1 of them.
    const char* Window(std::size_t& length)
    {
        length = failed ? 0 : buffer.Fill(MAX_FIELD + 1);
        length = length < MAX_FIELD + 1 ? length : MAX_FIELD + 1;
        return reinterpret_cast<const char*>(buffer.Data());
    }

    RegularFile file;
    ReadBuffer buffer;
    bool failed;
    char field[MAX_FIELD + 1];
};

// Element counts read from a file. A negative count gives 0. A count is cut
// to `backed`, the most elements that the rest of the file could fill, so no
// file makes a reader allocate far beyond its size; but counts up to
// ALWAYS_ALLOWED_COUNT are always kept: a short file then ends in elements
// read from empty fields, which give zeros. The fuzzers pass a smaller
// alwaysAllowed to keep each input cheap.
constexpr int ALWAYS_ALLOWED_COUNT = 1 << 16;
int BoundedCount(int count, std::uint64_t backed, int alwaysAllowed = ALWAYS_ALLOWED_COUNT);

} // namespace pelk::detail
