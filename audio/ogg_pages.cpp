/*
 * Walks Ogg pages in memory to tell how much of a file is whole, and picks Vorbis packets out of
 * them. IntactOggPages checks header, length and checksum page by page. The prefix it finds is
 * what JoinedPacket and VorbisCommentsFit expect, as JoinedPacket follows the segment tables
 * without checking them against size. LastGranule and ResealOggPages take raw bytes and do not
 * check the checksum.
 */
#include "ogg_pages.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace pelk::detail {

namespace {

constexpr std::size_t PAGE_HEADER = 27;
constexpr std::size_t CRC_AT = 22;

// Ogg's CRC-32: polynomial 0x04C11DB7, not reflected, starting at 0.
std::uint32_t OggCrc(std::uint32_t crc, const unsigned char* bytes, std::size_t count)
{
    // Entry i is what eight shifts make of top byte i, so the loop below takes a whole byte per
    // step. The table is built once, on the first call.
    static const std::vector<std::uint32_t> table = [] {
        std::vector<std::uint32_t> entries(256);
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) {
                r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
            }
            entries[i] = r;
        }
        return entries;
    }();
    for (std::size_t i = 0; i < count; ++i) {
        crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[i]) & 0xFF];
    }
    return crc;
}

std::uint32_t Little32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint32_t PageCrc(const unsigned char* page, std::size_t length)
{
    // The checksum is taken as if its own four bytes were zero. length must be at least CRC_AT +
    // 4, which a nonzero ClaimedLength ensures.
    const unsigned char zeros[4] = {0, 0, 0, 0};
    std::uint32_t crc = OggCrc(0, page, CRC_AT);
    crc = OggCrc(crc, zeros, 4);
    return OggCrc(crc, page + CRC_AT + 4, length - CRC_AT - 4);
}

// The length of the page at data by its header, 0 when that is not a
// page's header or runs past size (*cut set when it is cut short).
std::size_t ClaimedLength(const unsigned char* data, std::size_t size, bool* cut)
{
    *cut = false;
    // The first test makes sure that data[26], the segment count, is there to read. A tail of just
    // "Og" counts as cut, one that departs from the pattern as broken.
    if (size < PAGE_HEADER || size < PAGE_HEADER + data[26]) {
        *cut = std::memcmp(data, "OggS", size < 4 ? size : 4) == 0;
        return 0;
    }
    if (std::memcmp(data, "OggS", 4) != 0 || data[4] != 0) {
        return 0;
    }
    const std::size_t segments = data[26];
    std::size_t length = PAGE_HEADER + segments;
    // Two segments of 255 and 10 bytes give 27 + 2 + 265 = 294.
    for (std::size_t i = 0; i < segments; ++i) {
        length += data[PAGE_HEADER + i];
    }
    if (length > size) {
        *cut = true;
        return 0;
    }
    return length;
}

// The page's whole length at data, 0 when it is cut short (*cut set) or broken.
std::size_t PageLength(const unsigned char* data, std::size_t size, bool* cut)
{
    const std::size_t length = ClaimedLength(data, size, cut);
    return length != 0 && PageCrc(data, length) == Little32(data + CRC_AT) ? length : 0;
}

} // namespace

OggPrefix IntactOggPages(const unsigned char* data, std::size_t size)
{
    constexpr unsigned char LAST_PAGE = 0x04;
    std::size_t at = 0;
    bool ended = false;
    while (at < size) {
        bool cut = false;
        const std::size_t length = PageLength(data + at, size - at, &cut);
        if (length == 0) {
            return {at, cut ? SoundStatus::CutShort : SoundStatus::Damaged};
        }
        // Only the last page's flag counts: a page after an ending one must end the stream again.
        ended = (data[at + 5] & LAST_PAGE) != 0;
        at += length;
    }
    // Whole pages, but not up to the stream's last: cut at a page's end.
    return {at, ended ? SoundStatus::Decoded : SoundStatus::CutShort};
}

std::uint64_t LastGranule(const unsigned char* data, std::size_t size)
{
    constexpr std::size_t SEARCHED = 64 << 10;
    const std::size_t from = size > SEARCHED ? size - SEARCHED : 0;
    // at-- makes the first place tried size - 27, where a whole fixed header still fits; below 27
    // bytes the loop does not run.
    for (std::size_t at = size >= PAGE_HEADER ? size - PAGE_HEADER + 1 : 0; at-- > from;) {
        if (std::memcmp(data + at, "OggS", 4) == 0) {
            std::uint64_t granule = 0;
            for (int i = 7; i >= 0; --i) {
                granule = granule << 8 | data[at + 6 + std::size_t(i)];
            }
            return granule;
        }
    }
    return 0;
}

void ResealOggPages(unsigned char* data, std::size_t size)
{
    bool cut = false;
    // ClaimedLength leaves the checksum out, as a stale one must not stop the walk.
    for (std::size_t at = 0, length; (length = ClaimedLength(data + at, size - at, &cut)) != 0; at += length) {
        const std::uint32_t crc = PageCrc(data + at, length);
        for (int i = 0; i < 4; ++i) {
            data[at + CRC_AT + std::size_t(i)] = static_cast<unsigned char>(crc >> (8 * i));
        }
    }
}

OggPacket JoinedPacket(const unsigned char* pages, std::size_t size, int index)
{
    // A packet ends with a segment shorter than 255 bytes.
    OggPacket joined{{}, false};
    int packet = 0;
    for (std::size_t at = 0; at < size && packet <= index;) {
        const std::size_t segments = pages[at + 26];
        const unsigned char* body = pages + at + PAGE_HEADER + segments;
        for (std::size_t i = 0; i < segments && packet <= index; ++i) {
            const std::size_t length = pages[at + PAGE_HEADER + i];
            if (packet == index) {
                joined.bytes.insert(joined.bytes.end(), body, body + length);
            }
            body += length;
            // A segment of 255 carries on, even into the next page: 510 bytes are stored as 255,
            // 255, 0.
            packet += length < 255 ? 1 : 0;
        }
        at = static_cast<std::size_t>(body - pages);
    }
    joined.whole = packet > index;
    return joined;
}

bool VorbisCommentsFit(const unsigned char* pages, std::size_t size)
{
    const std::vector<unsigned char> comments = JoinedPacket(pages, size, 1).bytes;
    // Type 3, "vorbis", the vendor string, the count, each comment, the framing byte.
    const std::size_t end = comments.size();
    std::size_t at = 7;
    auto string = [&] {
        // end < 4 keeps end - 4 from wrapping; below, length is compared with what is left, which
        // avoids a sum that could overflow.
        if (end < 4 || at > end - 4) {
            return false;
        }
        const std::uint32_t length = Little32(comments.data() + at);
        at += 4;
        if (length > end - at) {
            return false;
        }
        at += length;
        return true;
    };
    if (end < at || comments[0] != 3 || !string() || end - at < 4) {
        return false;
    }
    const std::uint32_t count = Little32(comments.data() + at);
    at += 4;
    // A huge count ends early, since each string needs at least four bytes.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!string()) {
            return false;
        }
    }
    // The framing byte must be left over: an empty vendor and no comments take 7 + 4 + 4 = 15
    // bytes, so 16 is the least that passes.
    return at < end;
}

} // namespace pelk::detail
