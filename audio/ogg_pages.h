#pragma once

#include "sound.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelk::detail {

// The longest run of whole, intact Ogg pages at the start of data (each page's
// capture pattern, version and CRC checked), and how the file went on after
// them: Decoded when the last of them ends the stream, CutShort when the
// file ends before that page, Damaged for a page that breaks the format.
struct OggPrefix {
    std::size_t size;
    SoundStatus after;
};
OggPrefix IntactOggPages(const unsigned char* data, std::size_t size);

// The granule position (the stream's frame count so far) of the last page
// that starts in the final 64 KiB of data: the frames of the whole stream,
// by what the file says; 0 when there is none.
std::uint64_t LastGranule(const unsigned char* data, std::size_t size);

// Rewrites the checksum of every whole page at the start of data to match
// its bytes (stopping at the first that is not a page), so tests and fuzzers
// can reach what lies behind the checksums.
void ResealOggPages(unsigned char* data, std::size_t size);

// The bytes of packet index (from 0) of the intact pages, joined from their
// segments; whole says whether the packet ends within them.
struct OggPacket {
    std::vector<unsigned char> bytes;
    bool whole;
};
OggPacket JoinedPacket(const unsigned char* pages, std::size_t size, int index);

// Whether the Vorbis comment header (the stream's second packet), which
// stb_vorbis reads without checking its lengths, fits in its packet. The
// pages must be intact.
bool VorbisCommentsFit(const unsigned char* pages, std::size_t size);

} // namespace pelk::detail
