// The native codecs: libdeflate for zlib streams and CRC-32, libjpeg-turbo
// for JPEG.

#include "image_codecs.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

#include <jerror.h>
#include <libdeflate.h>

namespace pelk::detail::native {

namespace {

constexpr int DEFLATE_LEVEL = 6;

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};
struct FreeCompressor {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// What the decoder may allocate besides the image: a progressive file keeps
// every coefficient, 2 bytes a sample.
constexpr long MOST_DECODER_MEMORY = long(PELKBuffer::MAX_PIXELS) * 8;

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    ImageStatus status; // what an escape reports
};

[[noreturn]] void Escape(j_common_ptr info, ImageStatus status)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    errors->status = status;
    std::longjmp(errors->escape, 1);
}

[[noreturn]] void EscapeOnError(j_common_ptr info)
{
    Escape(info, ImageStatus::Damaged);
}

// Warnings are not printed. Data that runs out inside a scan (the decoder
// would read zeros for the rest) is a file cut short; a code no table
// holds, damage (told only on the decoder's checked path, see PieceSource).
// The decoder stops at once, so a file of many empty scans costs nothing more.
void TellWarning(j_common_ptr info, int level)
{
    if (level >= 0) {
        return;
    }
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER: Escape(info, ImageStatus::CutShort);
    case JWRN_HUFF_BAD_CODE: Escape(info, ImageStatus::Damaged);
    default: break;
    }
}

void PrintNothing(j_common_ptr) {}

// The file handed to the decoder a few hundred bytes at a time. With less
// than 512 bytes a block in its buffer, the decoder reads every Huffman code
// on its checked path, which tells a code no table holds; its fast path,
// taken over a whole file in memory, reads such a code as 0 and says nothing.
constexpr std::size_t SOURCE_PIECE = 256;

struct PieceSource {
    jpeg_source_mgr manager;
    const unsigned char* next;
    const unsigned char* end;
};

void StartSource(j_decompress_ptr) {}

// Past the file's end the decoder gets an end-of-image marker, as with a
// buffer in memory, and warns that data ran out.
boolean FillSource(j_decompress_ptr info)
{
    static const JOCTET END_MARKER[2] = {0xFF, JPEG_EOI};
    auto* source = reinterpret_cast<PieceSource*>(info->src);
    if (source->next == source->end) {
        WARNMS(info, JWRN_JPEG_EOF);
        source->manager.next_input_byte = END_MARKER;
        source->manager.bytes_in_buffer = sizeof END_MARKER;
        return TRUE;
    }
    const std::size_t count = std::min(SOURCE_PIECE, std::size_t(source->end - source->next));
    source->manager.next_input_byte = source->next;
    source->manager.bytes_in_buffer = count;
    source->next += count;
    return TRUE;
}

void SkipSource(j_decompress_ptr info, long count)
{
    jpeg_source_mgr& manager = *info->src;
    while (count > 0) {
        if (manager.bytes_in_buffer == 0) {
            FillSource(info);
        }
        const std::size_t some = std::min(std::size_t(count), manager.bytes_in_buffer);
        manager.next_input_byte += some;
        manager.bytes_in_buffer -= some;
        count -= long(some);
    }
}

void EndSource(j_decompress_ptr) {}

void UsePieceSource(jpeg_decompress_struct& info, PieceSource& source, const unsigned char* data, std::size_t size)
{
    source.manager.init_source = StartSource;
    source.manager.fill_input_buffer = FillSource;
    source.manager.skip_input_data = SkipSource;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = EndSource;
    source.manager.next_input_byte = nullptr;
    source.manager.bytes_in_buffer = 0;
    source.next = data;
    source.end = data + size;
    info.src = &source.manager;
}

bool ColourModelRead(J_COLOR_SPACE space)
{
    return space == JCS_GRAYSCALE || space == JCS_YCbCr || space == JCS_RGB;
}

// The decoder's BGRX output puts 0xFF in the top byte.
void ClearTopBytes(std::uint32_t* pixels, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] &= 0x00FFFFFFu;
    }
}

// Runs the decoder; only plain values live here, since an error leaves
// through longjmp. The caller owns the decompressor and releases it.
ImageStatus RunJpeg(jpeg_decompress_struct& info, JpegErrors& errors, PieceSource& source, PELKBuffer& image,
                    const unsigned char* data, std::size_t size)
{
    if (setjmp(errors.escape) != 0) {
        image.Create(0, 0);
        return errors.status;
    }
    jpeg_create_decompress(&info); // clears every field but the error manager
    info.mem->max_memory_to_use = MOST_DECODER_MEMORY;
    UsePieceSource(info, source, data, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        return ImageStatus::Damaged;
    }
    if (!ColourModelRead(info.jpeg_color_space)) {
        return ImageStatus::NotDecoded;
    }
    info.out_color_space = JCS_EXT_BGRX;
    if (!AllocateUnfilled(image, int(info.image_width), int(info.image_height))) {
        return ImageStatus::TooLarge;
    }
    jpeg_start_decompress(&info);
    const std::size_t width = std::size_t(image.width);
    JSAMPROW rows[8];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        JDIMENSION count = 0;
        while (count < 8 && first + count < info.output_height) {
            rows[count] = reinterpret_cast<JSAMPROW>(image.pixels + (first + count) * width);
            ++count;
        }
        const JDIMENSION got = jpeg_read_scanlines(&info, rows, count);
        ClearTopBytes(image.pixels + first * width, got * width);
    }
    jpeg_finish_decompress(&info);
    return ImageStatus::Decoded;
}

} // namespace

bool InflateZlib(const unsigned char* in, std::size_t inSize, unsigned char* out, std::size_t outSize)
{
    const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(libdeflate_alloc_decompressor());
    // Bytes after the stream are damage too.
    std::size_t taken = 0;
    return decompressor != nullptr &&
           libdeflate_zlib_decompress_ex(decompressor.get(), in, inSize, out, outSize, &taken, nullptr) ==
               LIBDEFLATE_SUCCESS &&
           taken == inSize;
}

std::vector<unsigned char> DeflateZlib(const unsigned char* in, std::size_t size)
{
    std::vector<unsigned char> stream;
    const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(libdeflate_alloc_compressor(DEFLATE_LEVEL));
    if (compressor == nullptr) {
        return stream;
    }
    stream.resize(libdeflate_zlib_compress_bound(compressor.get(), size));
    stream.resize(libdeflate_zlib_compress(compressor.get(), in, size, stream.data(), stream.size()));
    return stream;
}

std::uint32_t Crc32(std::uint32_t crc, const unsigned char* data, std::size_t size)
{
    return libdeflate_crc32(crc, data, size);
}

ImageStatus DecodeJPEG(PELKBuffer& image, const JpegLayout&, const unsigned char* data, std::size_t size)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    PieceSource source{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = EscapeOnError;
    errors.manager.emit_message = TellWarning;
    errors.manager.output_message = PrintNothing;
    const ImageStatus status = RunJpeg(info, errors, source, image, data, size);
    jpeg_destroy_decompress(&info);
    return status;
}

} // namespace pelk::detail::native
