// The mesh reader allocates its one read buffer and the mesh's two arrays,
// nothing else, whatever the size of the file; the readers' memory follows
// what a file holds. Its own test program, as it
// counts every allocation the program makes (allocation_counter.cpp).
#include "scene/entry_reading.h"
#include "scene/item.h"
#include "scene/spline.h"
#include "support/allocation_counter.h"
#include "support/scratch_dir.h"
#include "support/text_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MeshAllocationTest, TheReaderAllocatesItsBufferAndTwoArraysOnly)
{
    for (const char* asset : {"triangle.mesh", "cube.mesh", "sphere.mesh"}) {
        SCOPED_TRACE(asset);
        const std::string path = std::string(PELK_ASSETS_DIR) + "/" + asset;
        PELKItem item;
        const long before = AllocationCount();
        item.LoadMesh(path.c_str());
        EXPECT_EQ(AllocationCount() - before, 3);
        EXPECT_GT(item.faceCount, 0);
    }
}

// Files whose counts claim far more than they hold, each padded with 8 MiB of
// zero bytes: the reader allocates for the lines read (its arrays grow to
// GROWTH times them) and an allowance of empty entries past the file's end,
// not for the claim or the file's size.
TEST(MeshAllocationTest, MemoryFollowsTheLinesReadNotTheCountsClaimed)
{
    constexpr int allowed = pelk::detail::EMPTY_ENTRIES_ALLOWED;
    constexpr long long growth = pelk::detail::GrowingArray<PELKPoint3D>::GROWTH;
    std::string valid;
    for (int i = 0; i < 70000; ++i) {
        valid += "[1,2,3]\n";
    }
    struct Case {
        const char* name;
        std::string text;
        int vertexLines;
        int faceLines;
        int vertices;
        int faces;
    };
    const Case cases[] = {
        {"vertices", "m Z\nt 0\nv 2147483647\n", 0, 0, allowed, 0},
        {"faces", "m Z\nt 1\nv 1\n[0,0,0]\nf 2147483647\n", 1, 0, 1, allowed},
        {"valid lines past the first reservation", "m Z\nt 0\nv 2147483647\n" + valid, 70000, 0, 70000 + allowed, 0},
    };
    const ScratchDir dir("mesh-allocation");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText("claim.mesh", c.text + std::string(8 << 20, '\0'));
        PELKItem item;
        const long long before = AllocatedBytes();
        item.LoadMesh("claim.mesh");
        const long long taken = AllocatedBytes() - before;
        EXPECT_EQ(item.vertexCount, c.vertices);
        EXPECT_EQ(item.faceCount, c.faces);
        const long long most = (long long)(sizeof(PELKPoint3D)) * (allowed + growth * c.vertexLines) +
                               (long long)(sizeof(PELKPoligon)) * (allowed + growth * c.faceLines);
        EXPECT_LE(taken, most + (1 << 20)) << "the arrays and the read buffer";
    }
}

TEST(MeshAllocationTest, APathClaimingMorePointsThanItHoldsTakesOnlyTheAllowance)
{
    const ScratchDir dir("path-allocation");
    WriteText("claim.path", "2147483647\n1 2 3 4\n" + std::string(8 << 20, '\0'));
    PELKSpline spline;
    const long long before = AllocatedBytes();
    spline.LoadPath("claim.path");
    const long long taken = AllocatedBytes() - before;
    EXPECT_EQ(spline.capacity, 1 + pelk::detail::EMPTY_ENTRIES_ALLOWED);
    EXPECT_EQ(spline.controlPoints[0].z, 3.0f);
    // The lines read (grown once past the first reservation), then the
    // control points and their step counts.
    const long long perPoint = 2 * 16 + sizeof(PELKPoint3D) + sizeof(int);
    EXPECT_LE(taken, perPoint * spline.capacity + (1 << 20));
}

} // namespace
