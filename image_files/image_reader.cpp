// LoadImage: the file's first bytes pick the reader. PNG and JPEG files are
// read whole into memory and decoded there; files of other image formats are
// not read; anything else streams through the TGA reader, its first bytes
// handed back to it.

#include "image_reader.h"

#include "../files/regular_file.h"
#include "foreign_formats.h"
#include "image_codecs.h"
#include "png_decoder.h"
#include "tga_decoder.h"

#include <cstring>
#include <memory>
#include <new>

namespace pelk::detail {

namespace {

constexpr std::size_t SNIFFED = FOREIGN_SIGNATURE_BYTES;
// No PNG or JPEG file of at most MAX_PIXELS pixels needs more than 8 bytes a
// pixel (16-bit RGBA stored), with room for metadata.
constexpr std::uint64_t LARGEST_FILE = 8 * std::uint64_t(PELKBuffer::MAX_PIXELS) + (std::uint64_t(1) << 24);

bool HasJpegSignature(const unsigned char* data, std::size_t size)
{
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// The bytes already read from the front of a file, then the rest of it.
class PrefixedSource final : public ByteSource {
public:
    PrefixedSource(const unsigned char* prefixBytes, std::size_t prefixSize, ByteSource& restSource)
        : prefix(prefixBytes, prefixSize), rest(restSource)
    {
    }

    std::size_t Read(unsigned char* into, std::size_t count) override
    {
        const std::size_t fromPrefix = prefix.Read(into, count);
        return fromPrefix + (fromPrefix < count ? rest.Read(into + fromPrefix, count - fromPrefix) : 0);
    }

    std::uint64_t Unread() const override { return prefix.Unread() + rest.Unread(); }

private:
    MemoryBytes prefix;
    ByteSource& rest;
};

std::size_t ReadFully(ByteSource& source, unsigned char* into, std::size_t count)
{
    std::size_t got = 0;
    while (got < count) {
        const std::size_t read = source.Read(into + got, count - got);
        if (read == 0) {
            break;
        }
        got += read;
    }
    return got;
}

ImageStatus FromTGA(TGAStatus status)
{
    switch (status) {
    case TGAStatus::Decoded: return ImageStatus::Decoded;
    case TGAStatus::CutShort: return ImageStatus::CutShort;
    case TGAStatus::NotDecoded: return ImageStatus::NotDecoded;
    case TGAStatus::ColorMapped: return ImageStatus::ColorMapped;
    case TGAStatus::Unreadable: return ImageStatus::Unreadable;
    case TGAStatus::TooLarge: return ImageStatus::TooLarge;
    }
    // Every enumerator returns above (-Wswitch names a new one); only a value
    // outside the enumeration gets here.
    return ImageStatus::TooLarge;
}

// A PNG or JPEG file: its first bytes and the rest, read into one array.
ImageStatus DecodeWhole(PELKBuffer& image, const unsigned char* first, std::size_t firstSize, ByteSource& rest)
{
    const std::uint64_t size = firstSize + rest.Unread();
    if (size > LARGEST_FILE) {
        image.Create(0, 0);
        return ImageStatus::TooLarge;
    }
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[std::size_t(size)]);
    if (bytes == nullptr) {
        image.Create(0, 0);
        return ImageStatus::TooLarge;
    }
    std::memcpy(bytes.get(), first, firstSize);
    const std::size_t got = firstSize + ReadFully(rest, bytes.get() + firstSize, std::size_t(size) - firstSize);
    if (HasPngSignature(bytes.get(), got)) {
        return DecodePNG(image, bytes.get(), got);
    }
    return DecodeJPEG(image, bytes.get(), got);
}

} // namespace

ImageStatus DecodeImage(PELKBuffer& image, const unsigned char* data, std::size_t size)
{
    MemoryBytes source(data, size);
    return DecodeImage(image, source);
}

ImageStatus DecodeImage(PELKBuffer& image, ByteSource& source)
{
    unsigned char first[SNIFFED] = {};
    const std::size_t got = ReadFully(source, first, SNIFFED);
    if (HasPngSignature(first, got) || HasJpegSignature(first, got)) {
        return DecodeWhole(image, first, got, source);
    }
    if (HasForeignImageSignature(first, got)) {
        image.Create(0, 0);
        return ImageStatus::NotDecoded;
    }
    PrefixedSource whole(first, got, source);
    return FromTGA(DecodeTGA(image, whole));
}

} // namespace pelk::detail

ImageStatus PELKBuffer::LoadImageWithStatus(const char* path)
{
    pelk::detail::RegularFile file(path);
    if (!file.IsOpen()) {
        Create(0, 0);
        return ImageStatus::Unreadable;
    }
    return pelk::detail::DecodeImage(*this, file);
}

void PELKBuffer::LoadImage(const char* path)
{
    LoadImageWithStatus(path);
}
