#include "field_reader.h"

#include "number_text.h"

#include <cstring>

namespace pelk::detail {

namespace {

// Holds many fields, so the window a field is looked up in is almost always
// in place without moving bytes.
constexpr std::size_t READ_BUFFER_SIZE = 1 << 16;

} // namespace

FieldReader::FieldReader(const char* path)
    : file(path),
      buffer(file, READ_BUFFER_SIZE, ReadBuffer::LineEnds::Translate),
      failed(false),
      ended(false),
      atLineStart(true),
      line(1),
      field{}
{
    buffer.Fill(MAX_FIELD + 1);
}

FieldReader::FieldReader(ByteSource& source)
    : buffer(source, READ_BUFFER_SIZE, ReadBuffer::LineEnds::Translate),
      failed(false),
      ended(false),
      atLineStart(true),
      line(1),
      field{}
{
    buffer.Fill(MAX_FIELD + 1);
}

bool FieldReader::EndsHere()
{
    const std::size_t available = buffer.Fill(2);
    const unsigned char* const next = buffer.Data();
    if (available == 0) {
        return true;
    }
    if (!atLineStart && next[0] == '\n' && (available == 1 || !CanBeginLine(next[1]))) {
        // That line feed ends the last line: the file ends at the next.
        Consume(reinterpret_cast<const char*>(next), 0, true, '\n');
        ended = true;
    } else {
        ended = atLineStart && !CanBeginLine(next[0]);
    }
    return ended;
}

FieldReader::Span FieldReader::Next(char delimiter)
{
    // A delimiter within MAX_FIELD + 1 characters ends a field that fits.
    std::size_t window;
    const char* const start = Window(window);
    if (window == 0) {
        return Span{field, 0};
    }
    const int startLine = line;
    const void* const found = std::memchr(start, delimiter, window);
    const std::size_t text =
        found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - start) : window;
    // Lines that start inside the field (most fields hold none): one may end
    // the file.
    for (std::size_t i = 0; i < text; ++i) {
        if (start[i] != '\n') {
            continue;
        }
        ++line;
        if (i + 1 < window && !CanBeginLine(static_cast<unsigned char>(start[i + 1]))) {
            Consume(start, i + 1, false, delimiter);
            ended = true;
            return Span{start, i + 1};
        }
    }
    if (found != nullptr) {
        Consume(start, text, true, delimiter);
        return Span{start, text};
    }
    if (window <= MAX_FIELD) {
        Consume(start, window, false, delimiter);
        return Span{start, window};
    }
    failed = true;
    line = startLine;
    return Span{start, MAX_FIELD};
}

const char* FieldReader::Field(char delimiter)
{
    const Span span = Next(delimiter);
    std::memmove(field, span.text, span.length);
    field[span.length] = '\0';
    return field;
}

// The fast paths below read a field that is plainly a number (it starts
// with the number and its delimiter follows the number at once) in one pass,
// and give what the general path gives for it; every other field takes the
// general path.

int FieldReader::Integer(char delimiter)
{
    std::size_t length;
    const char* const start = Window(length);
    const std::size_t first = length > 0 && start[0] == '-' ? 1 : 0;
    std::size_t end = first;
    int magnitude = 0;
    // Nine digits always fit an int; longer numbers take the general path.
    while (end < length && end - first < 9 && start[end] >= '0' && start[end] <= '9') {
        magnitude = magnitude * 10 + (start[end] - '0');
        ++end;
    }
    const bool negative = first == 1;
    if (end > first && end < length && start[end] == delimiter) {
        Consume(start, end, true, delimiter);
        return negative ? -magnitude : magnitude;
    }
    const Span span = Next(delimiter);
    return ParseInteger(span.text, span.length);
}

float FieldReader::Real(char delimiter)
{
    std::size_t length;
    const char* const start = Window(length);
    if (length > 0 && ((start[0] >= '0' && start[0] <= '9') || start[0] == '-' || start[0] == '.')) {
        // No delimiter can continue a number, so a number that ends right
        // at one is the whole field; a hexadecimal number stops at its 'x'.
        double value = 0.0;
        const char* stop = start;
        if (!ParsePlainDecimal(start, start + length, value, stop)) {
            const std::from_chars_result result = ReadDecimal(start, start + length, value);
            stop = result.ec == std::errc() ? result.ptr : start;
        }
        if (stop != start && stop != start + length && *stop == delimiter) {
            Consume(start, static_cast<std::size_t>(stop - start), true, delimiter);
            return static_cast<float>(value);
        }
    }
    const Span span = Next(delimiter);
    return static_cast<float>(ParseReal(span.text, span.length));
}

} // namespace pelk::detail
