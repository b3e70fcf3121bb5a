/*
 * Gives the font tests an editable copy of the shipped font. FontFile reads the whole file into
 * bytes, finds tables through the font's directory, and reads or writes big-endian numbers at
 * absolute offsets.
 */
#pragma once

#include "support/file_bytes.h"
#include "text/font.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pelk::test {

inline std::string ShippedFontPath()
{
    return std::string(PELK_ASSET_DIR) + "/DejaVuSans.ttf";
}

inline std::size_t Length(const char* text)
{
    return std::strlen(text);
}

// The shipped font's bytes, to damage one table at a time.
class FontFile {
public:
    FontFile();

    // Where the table of the tag starts (0 when there is none) and its length.
    std::uint32_t TableOffset(const char* tag) const { return Record(tag, 8); }
    std::uint32_t TableLength(const char* tag) const { return Record(tag, 12); }
    // No bounds check: the caller must keep both bytes inside the file, also after shortening it.
    std::uint16_t U16(std::size_t at) const { return std::uint16_t(bytes[at] << 8 | bytes[at + 1]); }
    // Keeps the low 16 bits of value.
    void PutU16(std::size_t at, std::uint32_t value)
    {
        bytes[at] = static_cast<unsigned char>(value >> 8);
        bytes[at + 1] = static_cast<unsigned char>(value);
    }
    void PutU32(std::size_t at, std::uint32_t value)
    {
        PutU16(at, value >> 16);
        PutU16(at + 2, value & 0xFFFF);
    }

    std::vector<unsigned char> bytes;

private:
    std::uint32_t Record(const char* tag, std::size_t field) const;
};

inline FontFile::FontFile() : bytes(FileBytes(ShippedFontPath())) {}

// The directory follows a 12-byte header in 16-byte records; field picks the offset (8) or the
// length (12).
inline std::uint32_t FontFile::Record(const char* tag, std::size_t field) const
{
    const int tables = U16(4);
    for (int i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * std::size_t(i);
        if (std::memcmp(&bytes[record], tag, 4) == 0) {
            return std::uint32_t(U16(record + field)) << 16 | U16(record + field + 2);
        }
    }
    return 0;
}

} // namespace pelk::test
