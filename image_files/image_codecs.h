#pragma once

// The compressors and decoders behind the PNG and JPEG files. The native ones
// (libdeflate, libjpeg-turbo) are built where the system provides them; the
// portable ones (stb_image's) build everywhere, the browser included. PNG
// pixels are the same with either; JPEG pixels may differ by a few steps.

#include "../drawing/buffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelk::detail {

struct JpegLayout;

enum class ImageCodecs { Portable, Native };

// The native codecs where they are built, else the portable ones.
ImageCodecs DetectedImageCodecs();
// Makes the readers and writers use `codecs`, or the detected ones when
// those are not built, and returns the codecs now used. Tests force each in
// turn, while no other thread reads or writes images.
ImageCodecs ForceImageCodecs(ImageCodecs codecs);
// Every set this build has, the portable one first.
std::vector<ImageCodecs> BuiltImageCodecs();
const char* ImageCodecsName(ImageCodecs codecs);

// A zlib stream (RFC 1950) inflated into exactly outSize bytes: false when
// the stream is damaged, ends early or holds any other size.
bool InflateZlib(const unsigned char* in, std::size_t inSize, unsigned char* out, std::size_t outSize);
// The zlib stream of the bytes; empty when it cannot be made.
std::vector<unsigned char> DeflateZlib(const unsigned char* in, std::size_t size);
// The CRC-32 of the bytes (ISO 3309), continued from crc (0 to start).
std::uint32_t Crc32(std::uint32_t crc, const unsigned char* data, std::size_t size);
// A whole JPEG file into image (empty unless Decoded). Its segments are
// walked first, and the same files refused with either set: cut short,
// broken, of a coding or colour model not read, of more scans than any
// encoder writes, or claiming more than its entropy-coded data can back.
ImageStatus DecodeJPEG(PELKBuffer& image, const unsigned char* data, std::size_t size);

// The two sets, each behind the dispatch above.
namespace portable {
bool InflateZlib(const unsigned char* in, std::size_t inSize, unsigned char* out, std::size_t outSize);
std::vector<unsigned char> DeflateZlib(const unsigned char* in, std::size_t size);
std::uint32_t Crc32(std::uint32_t crc, const unsigned char* data, std::size_t size);
// A file whose layout passed the checks DecodeJPEG makes.
ImageStatus DecodeJPEG(PELKBuffer& image, const JpegLayout& layout, const unsigned char* data, std::size_t size);
} // namespace portable

namespace native {
bool InflateZlib(const unsigned char* in, std::size_t inSize, unsigned char* out, std::size_t outSize);
std::vector<unsigned char> DeflateZlib(const unsigned char* in, std::size_t size);
std::uint32_t Crc32(std::uint32_t crc, const unsigned char* data, std::size_t size);
ImageStatus DecodeJPEG(PELKBuffer& image, const JpegLayout& layout, const unsigned char* data, std::size_t size);
} // namespace native

} // namespace pelk::detail
