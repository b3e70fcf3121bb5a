#include "field_reader.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pelk::detail {

namespace {

std::vector<char> ReadText(const char* path)
{
    std::vector<char> text;
    std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) {
        return text;
    }
    char chunk[1 << 16];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.insert(text.end(), chunk, chunk + got);
    }
    std::fclose(file);
    return text;
}

// Drops every carriage return that stands right before a line feed, as
// reading in text mode does.
void DropCarriageReturns(std::vector<char>& text)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        text[kept++] = text[i];
    }
    text.resize(kept);
}

} // namespace

FieldReader::FieldReader(const char* path) : text(ReadText(path)), position(0), failed(false), field{}
{
    DropCarriageReturns(text);
}

const char* FieldReader::Field(char delimiter)
{
    std::size_t length = 0;
    if (!failed && position < text.size()) {
        const char* start = text.data() + position;
        const std::size_t available = text.size() - position;
        // A delimiter within MAX_FIELD + 1 characters ends a field that fits.
        const std::size_t window = available < MAX_FIELD + 1 ? available : MAX_FIELD + 1;
        const void* found = std::memchr(start, delimiter, window);
        if (found != nullptr) {
            length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
            position += length + 1;
        } else if (available <= MAX_FIELD) {
            length = available;
            position = text.size();
        } else {
            length = MAX_FIELD;
            failed = true;
        }
        std::memcpy(field, start, length);
    }
    field[length] = '\0';
    return field;
}

int FieldReader::Integer(char delimiter)
{
    const char* digits = Field(delimiter);
    const long value = std::strtol(digits, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

float FieldReader::Real(char delimiter)
{
    return static_cast<float>(std::strtod(Field(delimiter), nullptr));
}

int BoundedCount(int count, std::size_t backed)
{
    if (count <= 0) {
        return 0;
    }
    const std::size_t most = backed > std::size_t(ALWAYS_ALLOWED_COUNT) ? backed : ALWAYS_ALLOWED_COUNT;
    return static_cast<std::size_t>(count) > most ? static_cast<int>(most) : count;
}

} // namespace pelk::detail
