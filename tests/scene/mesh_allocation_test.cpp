// The mesh reader allocates its one read buffer and the mesh's two arrays,
// nothing else, whatever the size of the file. Its own test program, as it
// counts every allocation the program makes.
#include "scene/item.h"


#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<long> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

TEST(MeshAllocationTest, TheReaderAllocatesItsBufferAndTwoArraysOnly)
{
    for (const char* asset : {"triangle.mesh", "cube.mesh", "sphere.mesh"}) {
        SCOPED_TRACE(asset);
        const std::string path = std::string(PELK_ASSETS_DIR) + "/" + asset;
        PELKItem item;
        const long before = allocations;
        item.LoadMesh(path.c_str());
        EXPECT_EQ(allocations - before, 3);
        EXPECT_GT(item.faceCount, 0);
    }
}

} // namespace
