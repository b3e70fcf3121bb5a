#pragma once

#include <cstddef>
#include <vector>

namespace pelk::detail {

// Reads the fields of the engine's text files (meshes, paths). A field is the
// text up to its delimiter, which is consumed, and holds at most MAX_FIELD
// characters. A longer field keeps its first MAX_FIELD characters and fails
// the reader: every later field reads as empty, as does every field past the
// end of the file. A carriage return before a line feed belongs to no field.
class FieldReader {
public:
    static constexpr int MAX_FIELD = 255;

    // An unreadable file (or a null path) reads as empty.
    explicit FieldReader(const char* path);

    // The next field, zero-terminated; valid until the next read.
    const char* Field(char delimiter);
    void Skip(char delimiter) { Field(delimiter); }
    // atoi and atof of the next field; a field with no number gives 0. Integers
    // beyond the int range saturate.
    int Integer(char delimiter);
    float Real(char delimiter);

    // Characters not yet read: an upper bound on what later fields can hold.
    std::size_t Remaining() const { return failed ? 0 : text.size() - position; }

private:
    std::vector<char> text;
    std::size_t position;
    bool failed;
    char field[MAX_FIELD + 1];
};

// Element counts read from a file. A negative count gives 0. A count is cut
// to `backed`, the most elements that the rest of the file could fill, so no
// file makes a reader allocate far beyond its size; but counts up to
// ALWAYS_ALLOWED_COUNT are always kept: a short file then ends in elements
// read from empty fields, which give zeros.
constexpr int ALWAYS_ALLOWED_COUNT = 1 << 16;
int BoundedCount(int count, std::size_t backed);

} // namespace pelk::detail
