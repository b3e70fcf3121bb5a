// What the PNG and JPEG readers do with files they cannot trust: cut short,
// garbled, breaking the format, or claiming more pixels than the file or
// MAX_PIXELS allows. Every such file leaves an empty buffer and says why.
// Run under ASan and UBSan, these also check every bound.

#include "drawing/buffer.h"
#include "image_files/image_codecs.h"
#include "image_files/image_reader.h"
#include "support/file_bytes.h"
#include "support/forced_image_codecs.h"
#include "support/png_chunks.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using pelk::detail::ImageCodecs;

Bytes Fixture(const char* name)
{
    return FileBytes(std::string(PELK_IMAGE_FIXTURES) + "/" + name);
}

ImageStatus Decode(PELKBuffer& image, const Bytes& bytes)
{
    return pelk::detail::DecodeImage(image, bytes.data(), bytes.size());
}

void ExpectEmpty(const PELKBuffer& image)
{
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(image.GetPixels(), nullptr);
    EXPECT_EQ(image.hasAlpha, 0);
}

struct PngParts {
    std::uint32_t width = 2;
    std::uint32_t height = 2;
    Bytes typeAndRest = {8, 2, 0, 0, 0}; // depth, colour type, compression, filtering, interlace
    // Rows with their filter bytes, deflated into the image data unless `data` is set.
    Bytes rows = {0, 1, 2, 3, 4, 5, 6, 1, 7, 8, 9, 10, 11, 12};
    const Bytes* data = nullptr;
    const char* extraChunk = nullptr;
    bool withData = true;
};

Bytes MakePng(const PngParts& parts)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian32(header, parts.width);
    PutBigEndian32(header, parts.height);
    header.insert(header.end(), parts.typeAndRest.begin(), parts.typeAndRest.end());
    AddChunk(png, "IHDR", header);
    if (parts.extraChunk != nullptr) {
        AddChunk(png, parts.extraChunk, {1, 2, 3});
    }
    if (parts.withData) {
        AddChunk(png, "IDAT",
                 parts.data != nullptr ? *parts.data : pelk::detail::DeflateZlib(parts.rows.data(), parts.rows.size()));
    }
    AddChunk(png, "IEND", {});
    return png;
}

using ImageBadInputTest = ImageCodecsTest;
PELK_INSTANTIATE_FOR_EVERY_IMAGE_CODECS(ImageBadInputTest);

TEST_P(ImageBadInputTest, TheTestPngIsSound)
{
    PELKBuffer image;
    ASSERT_EQ(Decode(image, MakePng({})), ImageStatus::Decoded);
    EXPECT_EQ(image.GetPixel(1, 0), 0x040506u);
    EXPECT_EQ(image.GetPixel(1, 1), 0x111315u); // Sub: 10 + 7, 11 + 8, 12 + 9
}

TEST_P(ImageBadInputTest, PngsThatBreakTheFormatAreDamaged)
{
    const Bytes garbage = {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    struct Case {
        const char* what;
        PngParts parts;
        ImageStatus status;
    };
    const Bytes rows = PngParts{}.rows;
    const Bytes stream = pelk::detail::DeflateZlib(rows.data(), rows.size());
    Bytes badChecksum = stream;
    badChecksum.back() ^= 1;
    const Bytes noChecksum(stream.begin(), stream.end() - 4);
    const Bytes noEnd(stream.begin(), stream.end() - 6);
    Bytes trailing = stream;
    trailing.push_back(0);
    // One stored block: no bits held back once it is read.
    Bytes stored = {0x78, 0x01, 0x01, 14, 0, 0xFF - 14, 0xFF};
    stored.insert(stored.end(), rows.begin(), rows.end());
    PutBigEndian32(stored, 0x01960050); // the rows' checksum
    const Bytes storedNoChecksum(stored.begin(), stored.end() - 4);
    Bytes storedTrailing = stored;
    storedTrailing.push_back(0);
    Bytes wideWindow = stored;
    wideWindow[0] = 0x88; // a 64 KiB window; 0x88 0x1C keeps the header's check
    wideWindow[1] = 0x1C;
    std::vector<Case> cases;
    auto add = [&](const char* what, auto change, ImageStatus status) {
        PngParts parts;
        change(parts);
        cases.push_back({what, parts, status});
    };
    // clang-format off
    add("zero width", [](PngParts& p) { p.width = 0; }, ImageStatus::Damaged);
    add("width past 2^31 - 1", [](PngParts& p) { p.width = 0x80000000u; }, ImageStatus::Damaged);
    add("depth 3", [](PngParts& p) { p.typeAndRest[0] = 3; }, ImageStatus::Damaged);
    add("colour type 5", [](PngParts& p) { p.typeAndRest[1] = 5; }, ImageStatus::Damaged);
    add("compression 1", [](PngParts& p) { p.typeAndRest[2] = 1; }, ImageStatus::Damaged);
    add("interlace 2", [](PngParts& p) { p.typeAndRest[4] = 2; }, ImageStatus::Damaged);
    add("palette without PLTE", [](PngParts& p) { p.typeAndRest[1] = 3; }, ImageStatus::Damaged);
    add("filter type 5", [](PngParts& p) { p.rows[7] = 5; }, ImageStatus::Damaged);
    add("rows one byte short", [](PngParts& p) { p.rows.pop_back(); }, ImageStatus::Damaged);
    add("rows one byte long", [](PngParts& p) { p.rows.push_back(0); }, ImageStatus::Damaged);
    add("garbled zlib stream", [&](PngParts& p) { p.data = &garbage; }, ImageStatus::Damaged);
    add("zlib checksum wrong", [&](PngParts& p) { p.data = &badChecksum; }, ImageStatus::Damaged);
    add("zlib checksum missing", [&](PngParts& p) { p.data = &noChecksum; }, ImageStatus::Damaged);
    add("zlib stream without its end", [&](PngParts& p) { p.data = &noEnd; }, ImageStatus::Damaged);
    add("a byte after the zlib stream", [&](PngParts& p) { p.data = &trailing; }, ImageStatus::Damaged);
    add("stored block", [&](PngParts& p) { p.data = &stored; }, ImageStatus::Decoded);
    add("stored block, checksum missing", [&](PngParts& p) { p.data = &storedNoChecksum; }, ImageStatus::Damaged);
    add("stored block, a byte after", [&](PngParts& p) { p.data = &storedTrailing; }, ImageStatus::Damaged);
    add("window past 32 KiB", [&](PngParts& p) { p.data = &wideWindow; }, ImageStatus::Damaged);
    add("no image data", [](PngParts& p) { p.withData = false; }, ImageStatus::Damaged);
    add("unknown critical chunk", [](PngParts& p) { p.extraChunk = "ABCD"; }, ImageStatus::Damaged);
    add("unknown ancillary chunk", [](PngParts& p) { p.extraChunk = "abCD"; }, ImageStatus::Decoded);
    add("more than MAX_PIXELS", [](PngParts& p) { p.width = 1u << 14; p.height = 1u << 13; }, ImageStatus::TooLarge);
    // 2^26 pixels from 14 bytes of rows: more than deflate can pack.
    add("a claim the data cannot back", [](PngParts& p) { p.width = 1u << 13; p.height = 1u << 13; },
        ImageStatus::TooLarge);
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PELKBuffer image(3, 3);
        EXPECT_EQ(Decode(image, MakePng(c.parts)), c.status);
        if (c.status != ImageStatus::Decoded) {
            ExpectEmpty(image);
        }
    }
}

TEST_P(ImageBadInputTest, AnyByteChangedInAPngChunkFailsItsChecksum)
{
    const Bytes png = Fixture("rgb8.png");
    for (std::size_t at = 8; at < png.size(); at += 7) {
        Bytes changed = png;
        changed[at] ^= 0x10;
        PELKBuffer image;
        const ImageStatus status = Decode(image, changed);
        // A changed length may run past the end of the file instead.
        EXPECT_TRUE(status == ImageStatus::Damaged || status == ImageStatus::CutShort ||
                    (at < 12 && status == ImageStatus::Unreadable))
            << "byte " << at;
        ExpectEmpty(image);
    }
}

// Cut anywhere before its last image data byte, a PNG is cut short; after
// that, the pixels are all there and it decodes.
TEST_P(ImageBadInputTest, PngsCutShortLeaveAnEmptyBuffer)
{
    const Bytes png = Fixture("rgba16_interlaced.png");
    const std::size_t iendAt = png.size() - 12;
    for (std::size_t length = 8; length < png.size(); ++length) {
        const Bytes cut(png.begin(), png.begin() + std::ptrdiff_t(length));
        PELKBuffer image;
        const ImageStatus status = Decode(image, cut);
        if (length >= iendAt) {
            EXPECT_EQ(status, ImageStatus::Decoded) << length;
            continue;
        }
        EXPECT_EQ(status, length < 8 + 25 ? ImageStatus::Unreadable : ImageStatus::CutShort) << length;
        ExpectEmpty(image);
    }
}

TEST_P(ImageBadInputTest, JpegsCutShortOrGarbledDoNoHarm)
{
    for (const char* name : {"baseline420.jpg", "progressive.jpg"}) {
        const Bytes jpeg = Fixture(name);
        for (std::size_t length = 3; length < jpeg.size(); length += 5) {
            PELKBuffer image;
            const ImageStatus status = Decode(image, Bytes(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(length)));
            EXPECT_EQ(status, ImageStatus::CutShort) << name << " cut at " << length;
            ExpectEmpty(image);
        }
        for (std::size_t at = 3; at < jpeg.size(); at += 3) {
            Bytes changed = jpeg;
            changed[at] ^= 0x5A;
            PELKBuffer image;
            if (Decode(image, changed) != ImageStatus::Decoded) {
                ExpectEmpty(image);
            }
        }
    }
}

// The frame header's height and width (big-endian after the precision byte).
void SetJpegSize(Bytes& jpeg, std::uint16_t width, std::uint16_t height)
{
    for (std::size_t at = 0; at + 8 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
            jpeg[at + 5] = static_cast<unsigned char>(height >> 8);
            jpeg[at + 6] = static_cast<unsigned char>(height);
            jpeg[at + 7] = static_cast<unsigned char>(width >> 8);
            jpeg[at + 8] = static_cast<unsigned char>(width);
            return;
        }
    }
    FAIL() << "no frame header";
}

// So is one wider than the reference decoder reads (65,500 pixels).
TEST_P(ImageBadInputTest, JpegsClaimingMorePixelsThanTheyCanHoldAreTooLarge)
{
    for (const char* name : {"baseline420.jpg", "progressive.jpg"}) {
        for (const auto& [width, height] :
             {std::pair(60000, 60000), std::pair(8000, 8000), std::pair(65501, 1), std::pair(1, 65535)}) {
            Bytes jpeg = Fixture(name);
            SetJpegSize(jpeg, std::uint16_t(width), std::uint16_t(height));
            PELKBuffer image;
            EXPECT_EQ(Decode(image, jpeg), ImageStatus::TooLarge) << name << " " << width;
            ExpectEmpty(image);
        }
    }
}

// Where each scan header of a file starts, and last where its end-of-image
// marker does: a scan runs from its header up to the next one.
std::vector<std::size_t> ScanStarts(const Bytes& jpeg)
{
    std::vector<std::size_t> scans;
    for (std::size_t at = 0; at + 1 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA) {
            scans.push_back(at);
        }
    }
    scans.push_back(jpeg.size() - 2);
    return scans;
}

Bytes Piece(const Bytes& jpeg, std::size_t begin, std::size_t end)
{
    return Bytes(jpeg.begin() + std::ptrdiff_t(begin), jpeg.begin() + std::ptrdiff_t(end));
}

Bytes WithScansAt(const Bytes& jpeg, std::size_t at, const Bytes& scan, int repeats)
{
    Bytes many = Piece(jpeg, 0, at);
    for (int i = 0; i < repeats; ++i) {
        many.insert(many.end(), scan.begin(), scan.end());
    }
    many.insert(many.end(), jpeg.begin() + std::ptrdiff_t(at), jpeg.end());
    return many;
}

// Thousands of scans would each cost a pass over the whole image. The first
// scan (the DC values, again before any AC scan) reads the same again and
// again; the last refines coefficients, and again it needs more data than
// it holds.
TEST_P(ImageBadInputTest, ProgressiveJpegsOfThousandsOfScansAreDamaged)
{
    const Bytes jpeg = Fixture("progressive.jpg");
    const std::vector<std::size_t> scans = ScanStarts(jpeg);
    const Bytes first = Piece(jpeg, scans[0], scans[1]);
    const Bytes last = Piece(jpeg, scans[scans.size() - 2], scans.back());
    ASSERT_GT(first.size(), 10u);
    for (const auto& [repeats, status] : {std::pair(20, ImageStatus::Decoded), std::pair(1200, ImageStatus::Damaged)}) {
        PELKBuffer image;
        EXPECT_EQ(Decode(image, WithScansAt(jpeg, scans[1], first, repeats)), status) << repeats << " more scans";
    }
    PELKBuffer image;
    EXPECT_EQ(Decode(image, WithScansAt(jpeg, scans.back(), last, 1)), ImageStatus::CutShort);
    ExpectEmpty(image);
}

// Where a file's first scan header starts, and where its entropy-coded data
// starts and ends (at the next marker that is not a restart).
struct ScanPlace {
    std::size_t header;
    std::size_t data;
    std::size_t end;
};

ScanPlace FirstScan(const Bytes& jpeg)
{
    ScanPlace place{};
    while (!(jpeg[place.header] == 0xFF && jpeg[place.header + 1] == 0xDA)) {
        ++place.header;
    }
    place.data = place.header + 2 + (std::size_t(jpeg[place.header + 2]) << 8 | jpeg[place.header + 3]);
    place.end = place.data;
    while (!(jpeg[place.end] == 0xFF && jpeg[place.end + 1] != 0 && (jpeg[place.end + 1] & 0xF8) != 0xD0)) {
        ++place.end;
    }
    return place;
}

Bytes Spliced(const Bytes& jpeg, std::size_t at, const Bytes& inserted, std::size_t removed = 0)
{
    Bytes spliced(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(at));
    spliced.insert(spliced.end(), inserted.begin(), inserted.end());
    spliced.insert(spliced.end(), jpeg.begin() + std::ptrdiff_t(at + removed), jpeg.end());
    return spliced;
}

// Only entropy-coded data backs a claim, whatever the coding: comment
// segments do not, and arithmetic coding is held to the same rule.
TEST_P(ImageBadInputTest, JpegsOfEveryCodingClaimingMoreThanTheirScanDataHoldAreTooLarge)
{
    Bytes padded = Fixture("baseline420.jpg");
    SetJpegSize(padded, 8192, 8192);
    Bytes comment = {0xFF, 0xFE, 0xFF, 0xFF};
    comment.resize(2 + 0xFFFF, ' ');
    for (int i = 0; i < 3; ++i) {
        padded = Spliced(padded, 2, comment);
    }
    ASSERT_GT(padded.size(), 8192u * 8192u / 512u);
    // An arithmetic-coded progressive frame of 8192 x 8192, a scan header, no data.
    const Bytes arithmetic = {0xFF, 0xD8, 0xFF, 0xCA, 0x00, 0x11, 0x08, 0x20, 0x00, 0x20, 0x00, 0x03, 0x01,
                              0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xDA, 0x00, 0x0C, 0x03,
                              0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xD9};
    for (const Bytes& jpeg : {padded, arithmetic}) {
        PELKBuffer image;
        EXPECT_EQ(Decode(image, jpeg), ImageStatus::TooLarge) << jpeg.size() << " bytes";
        ExpectEmpty(image);
    }
}

// Each file, named by what is wrong with it, leaves an empty buffer and the status.
void ExpectEachRefused(const std::vector<std::pair<std::string, Bytes>>& cases, ImageStatus status)
{
    for (const auto& [what, jpeg] : cases) {
        PELKBuffer image(2, 2);
        EXPECT_EQ(Decode(image, jpeg), status) << what;
        ExpectEmpty(image);
    }
}

// A scan whose data runs out before its last block (the end-of-image marker
// kept) is cut short, not an image with a grey or garbled rest; so is a
// file of many scans without data, told at the first of them.
TEST_P(ImageBadInputTest, JpegsWithScanDataMissingAreCutShort)
{
    std::vector<std::pair<std::string, Bytes>> cases;
    for (const char* name : {"baseline420.jpg", "baseline444.jpg", "grey.jpg", "progressive.jpg"}) {
        const Bytes jpeg = Fixture(name);
        const ScanPlace scan = FirstScan(jpeg);
        const std::size_t half = (scan.end - scan.data) / 2;
        cases.emplace_back(std::string(name) + ", half its first scan's data",
                           Spliced(jpeg, scan.data + half, {}, scan.end - scan.data - half));
    }
    const Bytes progressive = Fixture("progressive.jpg");
    const ScanPlace scan = FirstScan(progressive);
    const Bytes header(progressive.begin() + std::ptrdiff_t(scan.header),
                       progressive.begin() + std::ptrdiff_t(scan.data));
    Bytes emptyScans;
    for (int i = 0; i < 900; ++i) {
        emptyScans.insert(emptyScans.end(), header.begin(), header.end());
    }
    cases.emplace_back("progressive.jpg, 900 scans without data",
                       Spliced(progressive, ScanStarts(progressive)[1], emptyScans));
    ExpectEachRefused(cases, ImageStatus::CutShort);
}

// Scans out of their order: a first DC pass after AC scans (which one
// decoder clears and the other keeps), a DC refinement before any first DC
// pass or of a bit refined already; and a pass past bit 13.
TEST_P(ImageBadInputTest, ProgressiveJpegsOutOfOrderAreDamaged)
{
    const Bytes jpeg = Fixture("progressive.jpg");
    const std::vector<std::size_t> scans = ScanStarts(jpeg);
    // The DC refinement: three components, the high bit 1.
    std::size_t refinement = 1;
    while (!(jpeg[scans[refinement] + 4] == 3 && jpeg[scans[refinement] + 13] >> 4 == 1)) {
        ++refinement;
    }
    Bytes refinedFirst = jpeg;
    refinedFirst[scans[0] + 13] = 0x10;
    Bytes bit13 = jpeg;
    bit13[scans[scans.size() - 2] + 9] = 0xED;
    Bytes bit14 = jpeg;
    bit14[scans[1] + 9] = 0x0E;
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"a first DC pass again after the AC scans",
         WithScansAt(jpeg, scans.back(), Piece(jpeg, scans[0], scans[1]), 1)},
        {"a DC refinement before any DC pass", refinedFirst},
        {"the last refinement from bit 14 to 13", bit13},
        {"a first AC pass down to bit 14", bit14},
        {"the DC refinement twice",
         WithScansAt(jpeg, scans[refinement + 1], Piece(jpeg, scans[refinement], scans[refinement + 1]), 1)},
    };
    ExpectEachRefused(cases, ImageStatus::Damaged);
}

// A frame sampled by fractions, which neither decoder scales right, is not
// decoded; more than 10 blocks to a unit of an interleaved scan, a scan
// naming a component twice, or a Huffman table of more codes than its
// lengths have room for (though no scan uses it), is damage.
TEST_P(ImageBadInputTest, JpegsOfSamplingTablesOrScansTheFormatRulesOutAreRefused)
{
    const Bytes jpeg = Fixture("baseline420.jpg");
    std::size_t frame = 0;
    while (!(jpeg[frame] == 0xFF && jpeg[frame + 1] == 0xC0)) {
        ++frame;
    }
    const auto sampled = [&](std::size_t component, unsigned char factors) {
        Bytes changed = jpeg;
        changed[frame + 11 + 3 * component] = factors;
        return changed;
    };
    Bytes secondNamedTwice = jpeg;
    secondNamedTwice[FirstScan(jpeg).header + 5] = 2;
    const Bytes unusedTable = {0xFF, 0xC4, 0, 2 + 17 + 7, 0x03, 0, 2, 5, 0, 0, 0, 0, 0, 0,
                               0,    0,    0, 0,          0,    0, 0, 0, 1, 2, 3, 4, 5, 6};
    const std::vector<std::tuple<std::string, Bytes, ImageStatus>> cases = {
        {"chroma sampled 1x3 under luma 2x2", sampled(1, 0x13), ImageStatus::NotDecoded},
        {"luma sampled 4x4, 18 blocks a unit", sampled(0, 0x44), ImageStatus::Damaged},
        {"a scan of components 2, 2 and 3", secondNamedTwice, ImageStatus::Damaged},
        {"a table of 7 codes of 2 and 3 bits", Spliced(jpeg, FirstScan(jpeg).header, unusedTable),
         ImageStatus::Damaged},
    };
    for (const auto& [what, changed, status] : cases) {
        PELKBuffer image(2, 2);
        EXPECT_EQ(Decode(image, changed), status) << what;
        ExpectEmpty(image);
    }
}

TEST_P(ImageBadInputTest, CmykJpegsAreNotDecoded)
{
    PELKBuffer image(2, 2);
    EXPECT_EQ(Decode(image, Fixture("cmyk.jpg")), ImageStatus::NotDecoded);
    ExpectEmpty(image);
}

TEST(ImageFileTest, WhatIsNoRegularFileIsUnreadable)
{
    ScratchDir scratch("image-files");
    PELKBuffer image(2, 2);
    for (const char* path : {"no such file.png", ".", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(image.LoadImageWithStatus(path), ImageStatus::Unreadable) << (path ? path : "null");
        ExpectEmpty(image);
    }
}

} // namespace
