// The mesh reader allocates its one read buffer and the mesh's two arrays,
// nothing else, whatever the size of the file. Its own test program, as it
// counts every allocation the program makes (allocation_counter.cpp).
#include "allocation_counter.h"
#include "scene/item.h"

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

} // namespace
