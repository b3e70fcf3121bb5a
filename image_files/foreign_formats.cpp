#include "foreign_formats.h"

#include <cstring>

namespace pelk::detail {

namespace {

struct Signature {
    const char* bytes;
    std::size_t size;
};

// BMP, GIF (both versions), QOI, TIFF (both byte orders), PSD.
constexpr Signature SIGNATURES[] = {{"BM", 2},    {"GIF87a", 6}, {"GIF89a", 6}, {"qoif", 4},
                                    {"II*\0", 4}, {"MM\0*", 4},  {"8BPS", 4}};

bool StartsWith(const unsigned char* data, std::size_t size, std::size_t at, const char* bytes, std::size_t count)
{
    return size >= at + count && std::memcmp(data + at, bytes, count) == 0;
}

// A RIFF container of form type "WEBP".
bool IsWebp(const unsigned char* data, std::size_t size)
{
    return StartsWith(data, size, 0, "RIFF", 4) && StartsWith(data, size, 8, "WEBP", 4);
}

// Two zero bytes, the resource type 1 (an icon), then a count of at least one image.
bool IsIcon(const unsigned char* data, std::size_t size)
{
    return StartsWith(data, size, 0, "\0\0\1\0", 4) && size >= 6 && (data[4] | data[5]) != 0;
}

} // namespace

bool HasForeignImageSignature(const unsigned char* data, std::size_t size)
{
    for (const Signature& signature : SIGNATURES) {
        if (StartsWith(data, size, 0, signature.bytes, signature.size)) {
            return true;
        }
    }
    return IsWebp(data, size) || IsIcon(data, size);
}

} // namespace pelk::detail
