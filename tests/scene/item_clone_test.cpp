/*
 * Follows what a clone points at, and what textured and ownsMesh say, after each way of giving it
 * a mesh or texture. The fixture loads a small mesh into a heap-made source item and paints one
 * marked pixel into its image. The first tests compare array addresses rather than contents, so an
 * equal copy would not pass as sharing. The later ones destroy clone, source or buffer in a chosen
 * order and then read the survivor's data, which must still hold the values it was given.
 */
#include "mesh_file.h"
#include "scene/item_clone.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sources are made on the heap so each test picks the order of destruction;
// under the sanitizers a double release or a use after release fails the test.
class ItemCloneTest : public MeshFileTest {
protected:
    // Load writes the fixture's one mesh path before reading it, so a second call in a test
    // overwrites that file and gives a separate item.
    std::unique_ptr<PELKItem> Source()
    {
        auto item = std::make_unique<PELKItem>();
        Load(*item, TEXTURED_TRIANGLE);
        // The image is made in memory, so no image file is needed; the colour at (1, 1) is the
        // mark the tests look for afterwards.
        item->texture.image.Create(2, 2);
        item->texture.image.PutPixel(1, 1, 0x00ABCDEFu);
        return item;
    }
};

TEST_F(ItemCloneTest, ShareFromShowsTheSourceMeshAndTexture)
{
    const auto source = Source();
    PELKItemClone clone;
    clone.ShareFrom(*source);
    EXPECT_EQ(clone.vertices, source->vertices);
    EXPECT_EQ(clone.faces, source->faces);
    EXPECT_EQ(clone.vertexCount, 3);
    EXPECT_EQ(clone.faceCount, 1);
    EXPECT_EQ(clone.texture.image.pixels, source->texture.image.pixels);
    EXPECT_EQ(clone.texture.Sample(1, 1), 0x00ABCDEFu);
    EXPECT_EQ(clone.textured, 1);
    EXPECT_EQ(clone.ownsMesh, 0);
    EXPECT_STREQ(clone.name, "") << "the name is not shared";
}

TEST_F(ItemCloneTest, ShareMeshLeavesTexturedAndShareTextureSetsIt)
{
    const auto source = Source();
    PELKItemClone clone;
    clone.ShareMesh(*source);
    EXPECT_EQ(clone.vertices, source->vertices);
    // The source has an image, so a null pointer here shows that ShareMesh passes over the
    // texture.
    EXPECT_EQ(clone.texture.image.pixels, nullptr);
    EXPECT_EQ(clone.textured, 0);
    EXPECT_EQ(clone.ownsMesh, 0);

    // A fresh clone shows ShareTexture by itself: its vertices stay null while textured turns 1.
    PELKItemClone painted;
    painted.ShareTexture(*source);
    EXPECT_EQ(painted.vertices, nullptr);
    EXPECT_EQ(painted.texture.image.pixels, source->texture.image.pixels);
    EXPECT_EQ(painted.textured, 1);
}

TEST_F(ItemCloneTest, OwnLoadMeshSetsOwnsMesh)
{
    const auto source = Source();
    PELKItemClone clone;
    clone.ShareMesh(*source);
    Load(clone, TEXTURED_TRIANGLE);
    EXPECT_EQ(clone.ownsMesh, 1);
    // The source is still alive, so the address of its array cannot have been reused; a different
    // pointer means the clone has an array of its own.
    EXPECT_NE(clone.vertices, source->vertices);
    EXPECT_STREQ(clone.name, "Triangle");
    EXPECT_EQ(source->vertexCount, 3) << "the shared arrays were only let go";
}

TEST_F(ItemCloneTest, LoadTextureSetsTexturedEvenWhenTheFileIsMissing)
{
    // For a clone, textured records that a texture was asked for, not that an image arrived. A
    // plain PELKItem leaves the flag at 0 in the same situation.
    PELKItemClone clone;
    clone.LoadTexture("no-such-texture.tga");
    EXPECT_EQ(clone.textured, 1);
}

TEST_F(ItemCloneTest, TextureLoadingReadsAnyImageAndTellsHowItWent)
{
    PELKItemClone clone;
    EXPECT_EQ(clone.LoadTextureWithStatus("no-such-texture.png"), ImageStatus::Unreadable);
    EXPECT_EQ(clone.textured, 1);
    // The failed load has already set the flag, so without this reset the last check would pass
    // whatever the successful load did.
    clone.textured = 0;
    EXPECT_EQ(clone.LoadTextureWithStatus(PELK_ASSETS_DIR "/sprite_star.png"), ImageStatus::Decoded);
    EXPECT_GT(clone.texture.image.width, 0);
    EXPECT_EQ(clone.textured, 1);
}

TEST_F(ItemCloneTest, ClonesDestroyedBeforeTheirSourceLeaveItIntact)
{
    const auto source = Source();
    {
        // Both clones hold the same source arrays, one through a single call and the other through
        // two. The closing brace destroys them, second before first, while the source lives on.
        PELKItemClone first, second;
        first.ShareFrom(*source);
        second.ShareMesh(*source);
        second.ShareTexture(*source);
    }
    // The reads below index up to vertex 2, so a wrong count has to stop the test here.
    ASSERT_EQ(source->vertexCount, 3);
    // The file's third vertex is [0.0,1.0,0.0]; loading stores its second number negated as z,
    // hence -1.
    EXPECT_EQ(source->vertices[2].z, -1.0f);
    EXPECT_EQ(source->faces[0].vertexIndex[2], 2);
    EXPECT_EQ(source->texture.image.GetPixel(1, 1), 0x00ABCDEFu);
}

// A clone never touches shared data on destruction or when it takes another
// mesh, so it may also outlive its source as long as it does not use the
// shared data in between.
TEST_F(ItemCloneTest, ClonesMayOutliveTheirSource)
{
    auto source = Source();
    auto clone = std::make_unique<PELKItemClone>();
    clone->ShareFrom(*source);
    // From here to the next ShareFrom the clone's pointers dangle. ShareFrom may overwrite them
    // but must neither read through them nor release them.
    source.reset();
    const auto next = Source();
    clone->ShareFrom(*next);
    EXPECT_EQ(clone->vertices, next->vertices);
    EXPECT_EQ(clone->texture.image.pixels, next->texture.image.pixels);
    EXPECT_EQ(clone->ownsMesh, 0);
    clone.reset();
    EXPECT_EQ(next->vertices[1].x, 1.0f) << "the clone released none of its source's arrays";
    EXPECT_EQ(next->texture.image.GetPixel(1, 1), 0x00ABCDEFu);
}

// Releasing its own mesh first is what keeps the clone from releasing the
// source's arrays later; LeakSanitizer checks the own arrays are not lost.
TEST_F(ItemCloneTest, SharingAfterAnOwnLoadReleasesTheOwnMesh)
{
    const auto source = Source();
    auto clone = std::make_unique<PELKItemClone>();
    Load(*clone, TEXTURED_TRIANGLE);
    clone->LoadTexture("no-such-texture.tga");
    // Gives the clone pixels of its own, so ShareFrom has an image as well as a mesh to let go
    // before it takes the source's.
    clone->texture.image.Create(3, 3);
    clone->ShareFrom(*source);
    EXPECT_EQ(clone->ownsMesh, 0);
    EXPECT_EQ(clone->vertices, source->vertices);
    EXPECT_EQ(clone->texture.image.pixels, source->texture.image.pixels);
    clone.reset();
    EXPECT_EQ(source->vertices[1].x, 1.0f);
}

TEST_F(ItemCloneTest, SetTextureShowsABufferWithoutTakingIt)
{
    auto buffer = std::make_unique<PELKBuffer>(2, 2);
    buffer->PutPixel(0, 0, 0x00123456u);
    auto clone = std::make_unique<PELKItemClone>();
    clone->SetTexture(*buffer);
    EXPECT_EQ(clone->texture.Sample(0, 0), 0x00123456u);
    // Unlike ShareTexture, SetTexture leaves the flag alone; a caller who wants it at 1 sets it
    // separately.
    EXPECT_EQ(clone->textured, 0);
    // The clone goes first so that the read below would hit released memory if its destructor had
    // freed the buffer's pixels.
    clone.reset();
    EXPECT_EQ(buffer->GetPixel(0, 0), 0x00123456u);
}

} // namespace
