#pragma once

#include "../files/read_buffer.h"
#include "../files/regular_file.h"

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
//
// The file also ends, for every later field, at a line that begins with a
// byte no text line begins with: a control character other than white space
// (NUL among them). A text file cut into zero padding or binary data so ends
// where its text does, however long the rest.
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
    std::uint64_t Remaining() const { return failed || ended ? 0 : buffer.Remaining(); }
    // Whether every later field reads as empty: the file has ended (see
    // above) or a field was overlong.
    bool Ended()
    {
        if (failed || ended) {
            return true;
        }
        // Inside a line with more to come, the common case: not at an end.
        if (!atLineStart && buffer.Available() >= 2 && buffer.Data()[0] != '\n') {
            return false;
        }
        return EndsHere();
    }
    bool Overlong() const { return failed; }
    // The line the next field starts on, from 1.
    int Line() const { return line; }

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
        length = Ended() ? 0 : buffer.Fill(MAX_FIELD + 1);
        length = length < MAX_FIELD + 1 ? length : MAX_FIELD + 1;
        return reinterpret_cast<const char*>(buffer.Data());
    }

    // Ended at a line end, at a line start or at the end of the bytes.
    bool EndsHere();
    static bool CanBeginLine(unsigned char byte)
    {
        return (byte >= 0x20 && byte != 0x7F) || (byte >= '\t' && byte <= '\r');
    }
    // Consumes a field of `length` characters and its delimiter, if any.
    void Consume(const char* text, std::size_t length, bool withDelimiter, char delimiter)
    {
        buffer.Consume(length + (withDelimiter ? 1 : 0));
        if (withDelimiter) {
            atLineStart = delimiter == '\n';
            line += atLineStart ? 1 : 0;
        } else if (length > 0) {
            atLineStart = text[length - 1] == '\n';
        }
    }

    RegularFile file;
    ReadBuffer buffer;
    bool failed;
    bool ended;
    bool atLineStart;
    int line;
    char field[MAX_FIELD + 1];
};

} // namespace pelk::detail
