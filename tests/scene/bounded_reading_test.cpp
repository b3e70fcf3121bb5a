// The readers of outside files against files that never end, claim far more
// than they hold, or are no regular files at all: each reads only what its
// header and fields can use, and returns.
#include "drawing/buffer.h"
#include "image_files/tga_decoder.h"
#include "scene/item.h"
#include "scene/mesh_reader.h"
#include "scene/path_reading.h"
#include "scene/spline.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// `prefix` followed by `fill` bytes without end (it claims 1 GiB), counting
// what the reader takes.
class EndlessSource final : public pelk::detail::ByteSource {
public:
    EndlessSource(std::string prefix, unsigned char fill) : prefix(std::move(prefix)), fill(fill) {}

    std::size_t Read(unsigned char* into, std::size_t count) override
    {
        for (std::size_t i = 0; i < count; ++i, ++delivered) {
            into[i] = delivered < prefix.size() ? static_cast<unsigned char>(prefix[delivered]) : fill;
        }
        return count;
    }

    std::uint64_t Unread() const override
    {
        return (std::uint64_t(1) << 30) - std::min<std::uint64_t>(delivered, 1 << 30);
    }

    std::uint64_t delivered = 0;

private:
    std::string prefix;
    unsigned char fill;
};

// One read buffer's worth beyond what the fields themselves hold.
constexpr std::uint64_t READ_AHEAD = 1 << 16;

TEST(BoundedReadingTest, AMeshFollowedByEndlessZerosReadsOnlyItsFields)
{
    EndlessSource source("mesh M\ntextured 0\nvertices 3\n[0,0,0]\n[1,0,0]\n[0,1,0]\nfaces 1\n[0 1 2]5\n", 0);
    const pelk::detail::MeshData mesh = pelk::detail::ReadMeshFile(source);
    EXPECT_STREQ(mesh.name, "M");
    EXPECT_EQ(mesh.vertexCount, 3);
    ASSERT_EQ(mesh.faceCount, 1);
    EXPECT_EQ(mesh.faces[0].tag, 5);
    EXPECT_LE(source.delivered, READ_AHEAD);
}

TEST(BoundedReadingTest, EndlessTextWithoutDelimitersReadsAsEmptyFieldsAtOnce)
{
    for (unsigned char fill : {'\0', 'x', '7', '\n'}) {
        SCOPED_TRACE(int(fill));
        EndlessSource meshSource("", fill);
        pelk::detail::ReadMeshFile(meshSource);
        EXPECT_LE(meshSource.delivered, 2 * READ_AHEAD);

        EndlessSource pathSource("", fill);
        PELKSpline spline;
        pelk::detail::ReadPath(spline, pathSource, pelk::detail::EMPTY_ENTRIES_ALLOWED, PELKSpline::MAX_SAMPLES);
        EXPECT_LE(pathSource.delivered, 2 * READ_AHEAD);
    }
}

TEST(BoundedReadingTest, ATgaImageInAHugeFileReadsOnlyItsPixels)
{
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0};
    EndlessSource source(std::string(reinterpret_cast<const char*>(header), sizeof header) + "\x01\x02\x03", 0x55);
    PELKBuffer image;
    EXPECT_EQ(pelk::detail::DecodeTGA(image, source), TGAStatus::Decoded);
    EXPECT_EQ(image.GetPixel(0, 0), 0x030201u);
    EXPECT_LE(source.delivered, READ_AHEAD);

    EndlessSource zeros("", 0);
    PELKBuffer empty;
    EXPECT_EQ(pelk::detail::DecodeTGA(empty, zeros), TGAStatus::NotDecoded) << "image type 0";
    EXPECT_EQ(empty.GetPixels(), nullptr);
    EXPECT_LE(zeros.delivered, READ_AHEAD);
}

// Each reader treats what is no regular file as a file it cannot open: a
// FIFO without a writer would block an ordinary open for ever, a device
// would read without end.
TEST(BoundedReadingTest, WhatIsNoRegularFileReadsAsUnopenable)
{
    ScratchDir dir("bounded-reading");
    std::vector<std::string> paths = {dir.path.string()};
#ifndef _WIN32
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    paths.push_back("fifo");
    paths.push_back("/dev/zero");
#endif
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        PELKBuffer image(2, 2);
        EXPECT_EQ(image.LoadTGAWithStatus(path.c_str()), TGAStatus::Unreadable);
        EXPECT_EQ(image.GetPixels(), nullptr);

        PELKItem item;
        item.LoadMesh(path.c_str());
        EXPECT_EQ(item.vertexCount, 0);
        EXPECT_STREQ(item.name, "");

        PELKSpline spline;
        spline.LoadPath(path.c_str());
        EXPECT_EQ(spline.capacity, 0);
        EXPECT_EQ(spline.GetSampleCount(), 0);
    }
}

} // namespace
