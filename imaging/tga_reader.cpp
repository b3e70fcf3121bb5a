#include "buffer.h"
#include "tga_decoder.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// No decodable image uses more of its file than this: the header, the longest
// ID field and five bytes per pixel (32-bit pixels in one-pixel raw packets)
// for the largest buffer Create makes.
constexpr std::size_t MOST_USEFUL_FILE_BYTES = 18 + 255 + 5 * std::size_t(PELKBuffer::MAX_PIXELS);

// Reads up to limit bytes, growing the array as the file delivers them, so a
// small file costs a small array.
std::vector<unsigned char> ReadFileStart(std::FILE* file, std::size_t limit)
{
    std::vector<unsigned char> bytes;
    std::size_t filled = 0;
    while (filled < limit) {
        bytes.resize(std::min(limit, std::max<std::size_t>(2 * filled, 1 << 16)));
        const std::size_t wanted = bytes.size() - filled;
        const std::size_t got = std::fread(bytes.data() + filled, 1, wanted, file);
        filled += got;
        if (got < wanted) {
            break;
        }
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace

// A file that cannot be opened is not read and leaves an empty buffer (0 x 0,
// no pixels, attributes reset), as a header cut short does.
void PELKBuffer::LoadTGA(const char* path)
{
    std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) {
        Create(0, 0);
        return;
    }
    const std::vector<unsigned char> bytes = ReadFileStart(file, MOST_USEFUL_FILE_BYTES);
    std::fclose(file);
    pelk::detail::DecodeTGA(*this, bytes.data(), bytes.size());
}
