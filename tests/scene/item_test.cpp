/*
 * Checks an item through its printed text, its starting values, its setters and texture loaders,
 * and a Draw that must leave the mesh as it was. The print tests load a mesh from text, let Print
 * write to a log file and compare that log line by line. The others read the public fields
 * straight after each call. The texture tests also hold an item to leaving textured as it was,
 * where a clone's loaders set it to 1.
 */
#include "mesh_file.h"
#include "scene/item_clone.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Without vertices the eight corners all lie at the origin. Whole lines are compared, so the
// spacing counts: two spaces between the first three numbers, one before the fourth.
std::vector<std::string> EmptyBoxLines()
{
    std::vector<std::string> lines{"Bounding box"};
    for (int k = 0; k < 8; ++k) {
        lines.push_back("vertice " + std::to_string(k) + " : 0.000000  0.000000  0.000000 1.000000");
    }
    return lines;
}

class ItemPrintTest : public MeshFileTest {
protected:
    // A log left by an interrupted run is removed first, so the lines read back come from this
    // test's Print alone.
    void SetUp() override { std::remove(log.c_str()); }
    void TearDown() override
    {
        // This override hides the base version, which must still run to remove the mesh file.
        MeshFileTest::TearDown();
        std::remove(log.c_str());
    }

    const std::string log = TestFileName(".log");
};

TEST_F(ItemPrintTest, NewItemPrintsEmptyNameZeroCountsAndTheBox)
{
    const PELKItem item;
    item.Print(log.c_str());
    // The order is name, textured, vertex count, face count. With both counts 0, no vertex or face
    // lines come between them and the box.
    std::vector<std::string> expected{"", "0", "0", "0"};
    for (const std::string& line : EmptyBoxLines()) {
        expected.push_back(line);
    }
    EXPECT_EQ(ReadLines(log), expected);
}

TEST_F(ItemPrintTest, LoadedItemPrintsVerticesFacesAndBox)
{
    PELKItem item;
    // The name holds printf directives and must come out unchanged, which fails if Print uses it
    // as a format string.
    Load(item, "mesh 100% %s%n\ntextured 0\nvertices 3\n[0,0,0]\n[1,0,0]\n[0,1.5,0]\nfaces 1\n[0 1 2] 7\n");
    item.Print(log.c_str());
    // The file's second number is printed negated as z: [0,1.5,0] gives -1.500000, and a plain 0
    // gives -0.000000. The 7 after the face's bracket becomes its fourth number. In the box,
    // corners 0 to 3 take the largest x, 1, and even corners the smallest z, -1.5; y is 0
    // throughout, so corners 0 and 2 read alike.
    EXPECT_EQ(ReadLines(log), (std::vector<std::string>{
                                  "100% %s%n",
                                  "0",
                                  "3",
                                  "0.000000, 0.000000, -0.000000",
                                  "1.000000, 0.000000, -0.000000",
                                  "0.000000, 0.000000, -1.500000",
                                  "1",
                                  "0, 1, 2, 7",
                                  "Bounding box",
                                  "vertice 0 : 1.000000  0.000000  -1.500000 1.000000",
                                  "vertice 1 : 1.000000  0.000000  -0.000000 1.000000",
                                  "vertice 2 : 1.000000  0.000000  -1.500000 1.000000",
                                  "vertice 3 : 1.000000  0.000000  -0.000000 1.000000",
                                  "vertice 4 : 0.000000  0.000000  -1.500000 1.000000",
                                  "vertice 5 : 0.000000  0.000000  -0.000000 1.000000",
                                  "vertice 6 : 0.000000  0.000000  -1.500000 1.000000",
                                  "vertice 7 : 0.000000  0.000000  -0.000000 1.000000",
                              }));
}

TEST(ItemTest, ConstructionGivesNoMeshIdentityMatricesAndTheStoredSettings)
{
    const PELKItem item;
    EXPECT_EQ(item.vertices, nullptr);
    EXPECT_EQ(item.faces, nullptr);
    EXPECT_EQ(item.reservedA, 0);
    EXPECT_EQ(item.reservedB, 1);
    EXPECT_EQ(item.option, 1);
    EXPECT_EQ(item.textured, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(item.rotation.m[i][i], 1.0f);
        EXPECT_EQ(item.translation.m[i][i], 1.0f);
    }
    EXPECT_EQ(item.rotation.m[0][1], 0.0f);
}

TEST(ItemTest, SetColorForms)
{
    PELKItem item;
    // In the packed form the top byte is alpha: 0xFF becomes 1.0, and the zero bytes below it
    // become 0.0.
    item.SetColor(0xFF000000u);
    EXPECT_EQ(item.color.a, 1.0f);
    EXPECT_EQ(item.color.r, 0.0f);
    item.SetColor(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(item.color.a, 1.0f);
    EXPECT_EQ(item.color.g, 0.5f);
    // PELKColor takes alpha first, so 0.25 lands in a and the last argument, 0.3, in b.
    item.SetColor(PELKColor(0.25f, 0.1f, 0.2f, 0.3f));
    EXPECT_EQ(item.color.a, 0.25f);
    EXPECT_EQ(item.color.b, 0.3f);
}

TEST(ItemTest, TransformsAndOption)
{
    PELKItem item;
    item.SetTranslation(1, 2, 3);
    // The offset sits in the matrix's last row, x to z in columns 0 to 2, so z = 3 is found at
    // [3][2].
    EXPECT_EQ(item.translation.m[3][2], 3.0f);
    item.SetRotation(0, 0, 0);
    EXPECT_EQ(item.rotation.m[0][0], 1.0f);
    item.SetOption(4);
    EXPECT_EQ(item.option, 4);
}

TEST(ItemTest, TextureLoadingLeavesTexturedAlone)
{
    PELKItem item;
    item.LoadTexture("no-such-texture.tga");
    EXPECT_EQ(item.textured, 0);
    // Declared after the item, the image is destroyed before it. The item's destructor then runs
    // with a pointer to pixels already gone and must not release them again.
    PELKBuffer image(2, 2);
    item.SetTexture(image);
    EXPECT_EQ(item.texture.image.pixels, image.pixels);
    EXPECT_EQ(item.textured, 0);
}

TEST(ItemTest, TextureLoadingReadsAnyImageAndTellsHowItWent)
{
    PELKItem item;
    EXPECT_EQ(item.LoadTextureWithStatus(PELK_ASSETS_DIR "/sprite_star.png"), ImageStatus::Decoded);
    EXPECT_GT(item.texture.image.width, 0);
    EXPECT_EQ(item.textured, 0);
    EXPECT_EQ(item.LoadTextureWithStatus("no-such-texture.png"), ImageStatus::Unreadable);
    // A failed load does not keep the picture loaded before it: the width falls back to 0.
    EXPECT_EQ(item.texture.image.width, 0);
    item.LoadTexture(PELK_ASSETS_DIR "/sprite_star.png");
    EXPECT_GT(item.texture.image.width, 0);
}

TEST_F(MeshFileTest, DrawChangesNothing)
{
    PELKItem item;
    Load(item, TEXTURED_TRIANGLE);
    const float before = item.vertices[2].z;
    // Draw is called through the base type, as code that holds just a PELKObject3D would call it.
    PELKObject3D& drawable = item;
    drawable.Draw();
    EXPECT_EQ(item.vertexCount, 3);
    EXPECT_EQ(item.vertices[2].z, before);

    // A clone with nothing loaded or shared has no arrays, so Draw must cope with an empty mesh.
    PELKItemClone clone;
    clone.Draw();
    EXPECT_EQ(clone.vertexCount, 0);
}

} // namespace
