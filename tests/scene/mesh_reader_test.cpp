/*
 * Feeds small mesh texts to the loader and compares the stored result number by number. A text
 * gives a name, a textured flag, the vertices after their count and the faces after theirs, with
 * three texture lines behind each face when the flag is set. The loader exchanges axes, then
 * derives face normals, vertex normals and the bounding box from the stored positions. Two
 * outcomes of bad input are kept apart: a text that ends early is filled up with empty entries,
 * while a face naming a vertex that does not exist empties the whole mesh.
 */
#include "mesh_file.h"
#include "scene/entry_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Turns each line feed into the given line end, so one text serves every convention: "a\nb" with
// "\r\n" becomes "a\r\nb".
std::string WithLineEnds(const std::string& text, const std::string& lineEnd)
{
    std::string result;
    for (const char c : text) {
        result += c == '\n' ? lineEnd : std::string(1, c);
    }
    return result;
}

// Negative zero equals zero in these comparisons, so callers can pass 0 for a negated 0.
void ExpectPosition(const PELKPoint3D& p, float x, float y, float z)
{
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.z, z);
    EXPECT_EQ(p.w, 1.0f);
}

// Normals go through a square root and a division, so a few units of rounding are allowed here,
// unlike for positions.
void ExpectNormal(const PELKPoint3D& p, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(p.nx, x);
    EXPECT_FLOAT_EQ(p.ny, y);
    EXPECT_FLOAT_EQ(p.nz, z);
}

void ExpectEmptyMesh(const PELKItem& item)
{
    EXPECT_STREQ(item.name, "");
    EXPECT_EQ(item.textured, 0);
    EXPECT_EQ(item.vertexCount, 0);
    EXPECT_EQ(item.faceCount, 0);
    // Even the empty mesh owns arrays after a load; only an item that never loaded has null ones.
    EXPECT_NE(item.vertices, nullptr);
    EXPECT_NE(item.faces, nullptr);
    for (const PELKPoint3D& corner : item.box) {
        ExpectPosition(corner, 0, 0, 0);
    }
}

// The triangle in every line-end convention: LF, CR LF and CR alone read alike.
class TriangleTest : public MeshFileTest, public testing::WithParamInterface<const char*> {};

TEST_P(TriangleTest, ReadsNamePositionsNormalsAndTextureCoordinates)
{
    PELKItem item;
    Load(item, WithLineEnds(TEXTURED_TRIANGLE, GetParam()));

    EXPECT_STREQ(item.name, "Triangle");
    EXPECT_EQ(item.textured, 1);
    ASSERT_EQ(item.vertexCount, 3);
    ExpectPosition(item.vertices[0], 0, 0, 0);
    ExpectPosition(item.vertices[1], 1, 0, 0);
    ExpectPosition(item.vertices[2], 0, 0, -1);
    // An equality check cannot tell -0 from 0, so the sign bit is what proves the negation.
    EXPECT_TRUE(std::signbit(item.vertices[1].z)) << "z is the negated second number";

    ASSERT_EQ(item.faceCount, 1);
    const PELKPoligon& face = item.faces[0];
    EXPECT_EQ(face.vertexIndex[0], 0);
    EXPECT_EQ(face.vertexIndex[1], 1);
    EXPECT_EQ(face.vertexIndex[2], 2);
    EXPECT_EQ(face.tag, 0);
    // The stored edges from vertex 0 are (1,0,0) and (0,0,-1); their cross product is (0,1,0).
    EXPECT_FLOAT_EQ(face.normal.x, 0.0f);
    EXPECT_FLOAT_EQ(face.normal.y, 1.0f);
    EXPECT_FLOAT_EQ(face.normal.z, 0.0f);
    EXPECT_EQ(face.normal.w, 1.0f);
    // Each vertex belongs to this one face and so takes over its normal.
    for (int i = 0; i < 3; ++i) {
        ExpectNormal(item.vertices[i], 0, 1, 0);
    }

    const float u[] = {0, 1, 0}, v[] = {0, 0, -1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(face.texCoord[k].x, u[k]);
        EXPECT_EQ(face.texCoord[k].y, v[k]);
    }
    EXPECT_TRUE(std::signbit(face.texCoord[0].y)) << "v is negated";
}

// Test names may hold only letters, digits and underscores, so the line ends are spelled out. They
// are compared as strings because comparing the pointers would not compare the characters.
INSTANTIATE_TEST_SUITE_P(LineEnds, TriangleTest, testing::Values("\n", "\r\n", "\r"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "\n"   ? "LF"
                                    : std::string(info.param) == "\r" ? "CR"
                                                                      : "CRLF";
                         });

using MeshReaderTest = MeshFileTest;

TEST_F(MeshReaderTest, AxesAreExchangedAndTheSecondNumberNegated)
{
    PELKItem item;
    // With a, b, c as 1, 2, 3 the stored position is (a, c, -b) = (1, 3, -2). Spaces after a comma
    // do not matter.
    Load(item, "m A\nt 0\nv 1\n[1, 2,  3]\nf 0\n");
    ASSERT_EQ(item.vertexCount, 1);
    ExpectPosition(item.vertices[0], 1, 3, -2);
}

TEST_F(MeshReaderTest, TextureCoordinatesNeedNoClosingParenthesis)
{
    PELKItem item;
    // The first two lines must read alike although the second has extra spaces and no closing
    // parenthesis. In the third, "1)" still reads as 1.
    Load(item, "m A\nt 1\nv 3\n[0,0,0]\n[1,0,0]\n[0,1,0]\nf 1\n[0 1 2]\n(0.25,0.75)\n( 0.25, 0.75\n(0.5,1)\n");
    ASSERT_EQ(item.faceCount, 1);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(item.faces[0].texCoord[k].x, 0.25f);
        EXPECT_EQ(item.faces[0].texCoord[k].y, -0.75f);
    }
    EXPECT_EQ(item.faces[0].texCoord[2].y, -1.0f);
}

TEST_F(MeshReaderTest, TheTagIsTheRestOfTheFaceLine)
{
    PELKItem item;
    // Nothing after the bracket gives 0, leading spaces are skipped, and reading stops at the
    // first character that is not part of the number, so "-3 tail" gives -3.
    Load(item, "m A\nt 0\nv 3\n[0,0,0]\n[1,0,0]\n[0,1,0]\nf 3\n[0 1 2]\n[0 1 2] 7\n[0 1 2]-3 tail\n");
    ASSERT_EQ(item.faceCount, 3);
    EXPECT_EQ(item.faces[0].tag, 0);
    EXPECT_EQ(item.faces[1].tag, 7);
    EXPECT_EQ(item.faces[2].tag, -3);
}

TEST_F(MeshReaderTest, ASpaceAfterTheOpeningBracketShiftsTheIndices)
{
    PELKItem item;
    // The space ends the first field before any digit. That empty field reads as 0, and 1 and 2
    // become the second and third indices.
    Load(item, "m A\nt 0\nv 3\n[0,0,0]\n[1,0,0]\n[0,1,0]\nf 1\n[ 1 2]0\n");
    ASSERT_EQ(item.faceCount, 1);
    EXPECT_EQ(item.faces[0].vertexIndex[0], 0);
    EXPECT_EQ(item.faces[0].vertexIndex[1], 1);
    EXPECT_EQ(item.faces[0].vertexIndex[2], 2);
}

TEST_F(MeshReaderTest, CollinearFaceHasAZeroNormalAndAddsNothing)
{
    PELKItem item;
    // The first face has parallel edges, so its cross product is zero and must not be divided by
    // its length. Vertex 2 belongs to that face alone and stays without a normal; vertices 0 and 1
    // take theirs from the second face.
    Load(item, "m A\nt 0\nv 4\n[0,0,0]\n[1,0,0]\n[2,0,0]\n[0,1,0]\nf 2\n[0 1 2]0\n[0 1 3]0\n");
    ASSERT_EQ(item.faceCount, 2);
    EXPECT_EQ(item.faces[0].normal.x, 0.0f);
    EXPECT_EQ(item.faces[0].normal.y, 0.0f);
    EXPECT_EQ(item.faces[0].normal.z, 0.0f);
    ExpectNormal(item.vertices[2], 0, 0, 0);
    ExpectNormal(item.vertices[0], 0, 1, 0);
    ExpectNormal(item.vertices[1], 0, 1, 0);
}

TEST_F(MeshReaderTest, VertexNormalsAverageFacesEquallyAndSkipUnusedVertices)
{
    PELKItem item;
    // Two faces meet at vertex 0: one facing stored +y, one facing stored +x.
    Load(item, "m A\nt 0\nv 5\n[0,0,0]\n[1,0,0]\n[0,1,0]\n[0,0,1]\n[9,9,9]\n"
               "f 2\n[0 1 2]0\n[0 2 3]0\n");
    // At vertex 0 the sum (0,1,0) + (1,0,0) = (1,1,0) has length sqrt(2), which leaves 1/sqrt(2)
    // on both axes. Vertex 4 is in no face, so its sum stays zero.
    const float half = 1.0f / std::sqrt(2.0f);
    ExpectNormal(item.vertices[0], half, half, 0);
    ExpectNormal(item.vertices[1], 0, 1, 0);
    ExpectNormal(item.vertices[3], 1, 0, 0);
    ExpectNormal(item.vertices[4], 0, 0, 0);
}

TEST_F(MeshReaderTest, TheBoxHoldsEveryVertexAndTheOrigin)
{
    PELKItem item;
    Load(item, "m A\nt 0\nv 3\n[2,-1,4]\n[5,3,1]\n[3,-2,6]\nf 0\n");
    // Stored x from a: 0..5; y from c: 0..6; z from -b: -3..2.
    struct Corner {
        float x, y, z;
    };
    // The corner number works as three bits: 4 picks the smallest x, 2 the smallest y and 1 the
    // largest z. Corner 5 is 4 + 1, so it has the smallest x, the largest y and the largest z: (0,
    // 6, 2).
    const Corner expected[8] = {{5, 6, -3}, {5, 6, 2}, {5, 0, -3}, {5, 0, 2},
                                {0, 6, -3}, {0, 6, 2}, {0, 0, -3}, {0, 0, 2}};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        ExpectPosition(item.box[k], expected[k].x, expected[k].y, expected[k].z);
    }
}

TEST_F(MeshReaderTest, ASpaceAfterTheLastVertexLineLeavesNoFaces)
{
    PELKItem item;
    // The space behind the last vertex upsets the reading of the face count, which comes out as 0.
    // The vertices and the flag read before it stay.
    Load(item, "m A\nt 1\nv 3\n[0,0,0]\n[1,0,0]\n[0,1,0] \nf 1\n[0 1 2]0\n(0.5,0.5)\n(0.5,0.5)\n(0.5,0.5)\n");
    EXPECT_EQ(item.vertexCount, 3);
    EXPECT_EQ(item.faceCount, 0);
    EXPECT_EQ(item.textured, 1);
}

TEST_F(MeshReaderTest, HeaderWordsAreAnyWordAndTheNameKeepsItsSpaces)
{
    PELKItem item;
    // Only the first space separates the word from the name; the second one already belongs to the
    // name, as does the space at the end of the line.
    Load(item, "object  My  mesh 2 \nx 0\ncount 1\n[1,1,1]\nn 0\n");
    EXPECT_STREQ(item.name, " My  mesh 2 ");
    EXPECT_EQ(item.vertexCount, 1);
}

TEST_F(MeshReaderTest, NamesAreCutTo31Characters)
{
    // The longest name that fits, as the 32nd character is the terminator.
    const std::string exact(31, 'n');
    PELKItem item;
    Load(item, "mesh " + exact + "\nt 0\nv 0\nf 0\n");
    EXPECT_EQ(std::string(item.name), exact);

    PELKItem longer;
    // The ten surplus characters must be passed over, or the lines after them would be read out of
    // step.
    Load(longer, "mesh " + exact + "0123456789\nt 0\nv 1\n[1,2,3]\nf 0\n");
    EXPECT_EQ(std::string(longer.name), exact);
    EXPECT_EQ(longer.name[31], '\0');
    EXPECT_EQ(longer.vertexCount, 1) << "the rest of the file still reads";
}

TEST_F(MeshReaderTest, AFileThatCannotBeReadGivesTheEmptyMesh)
{
    PELKItem item;
    item.LoadMesh("no-such-file.mesh");
    ExpectEmptyMesh(item);
}

TEST_F(MeshReaderTest, AFileThatEndsEarlyReadsOnWithEmptyFields)
{
    PELKItem item;
    // The second vertex has a and b but no c, so it becomes (4, 0, -5). The third is all empty and
    // lands on the origin, and the absent face count reads as 0.
    Load(item, "m Short\nt 1\nv 3\n[1,2,3]\n[4,5");
    EXPECT_STREQ(item.name, "Short");
    ASSERT_EQ(item.vertexCount, 3);
    ExpectPosition(item.vertices[0], 1, 3, -2);
    ExpectPosition(item.vertices[1], 4, 0, -5);
    ExpectPosition(item.vertices[2], 0, 0, 0);
    EXPECT_EQ(item.faceCount, 0);

    PELKItem faces;
    // The two absent faces name vertex 0 three times. That makes them degenerate, so they add
    // nothing to the normal vertex 0 gets from the real face.
    Load(faces, "m Short\nt 1\nv 3\n[0,0,0]\n[1,0,0]\n[0,1,0]\nf 3\n[0 1 2]4\n");
    ASSERT_EQ(faces.faceCount, 3);
    EXPECT_EQ(faces.faces[0].tag, 4);
    for (int f = 1; f < 3; ++f) {
        EXPECT_EQ(faces.faces[f].vertexIndex[0], 0);
        EXPECT_EQ(faces.faces[f].vertexIndex[1], 0);
        EXPECT_EQ(faces.faces[f].vertexIndex[2], 0);
        EXPECT_EQ(faces.faces[f].normal.y, 0.0f);
        EXPECT_EQ(faces.faces[f].texCoord[0].x, 0.0f);
    }
    ExpectNormal(faces.vertices[0], 0, 1, 0);
}

TEST_F(MeshReaderTest, AnOverlongFieldEmptiesEveryLaterField)
{
    PELKItem item;
    // The field is cut to 255 digits, which is still far beyond the largest float and so reads as
    // infinity. From there on every field is empty, including the face count, yet what was read
    // before is kept.
    Load(item, "m Long\nt 0\nv 2\n[1," + std::string(300, '2') + ",3]\n[4,5,6]\nf 1\n[0 1 1]0\n");
    ASSERT_EQ(item.vertexCount, 2);
    EXPECT_EQ(item.vertices[0].x, 1.0f);
    EXPECT_TRUE(std::isinf(item.vertices[0].z)) << "the cut field still reads as its 255 digits";
    EXPECT_EQ(item.vertices[0].y, 0.0f) << "c, after the overlong field, is empty";
    ExpectPosition(item.vertices[1], 0, 0, 0);
    EXPECT_EQ(item.faceCount, 0);
}

TEST_F(MeshReaderTest, NegativeCountsReadAsZero)
{
    PELKItem item;
    // A negative count is no reason to reject the file: the name is kept.
    Load(item, "m Neg\nt 0\nv -5\n[1,2,3]\nf -1\n[0 0 0]0\n");
    EXPECT_STREQ(item.name, "Neg");
    EXPECT_EQ(item.vertexCount, 0);
    EXPECT_EQ(item.faceCount, 0);
}

// A count larger than the file holds keeps the entries read and, past the
// file's end, EMPTY_ENTRIES_ALLOWED empty ones; the file ends where its bytes
// do, at an overlong field or at a line that begins with a control byte.
TEST_F(MeshReaderTest, LargeCountsKeepTheEntriesReadAndAnAllowanceOfEmptyOnes)
{
    constexpr int allowed = pelk::detail::EMPTY_ENTRIES_ALLOWED;
    PELKItem item;
    Load(item, "m Big\nt 0\nv 2000000000\n[1,2,3]\n");
    // The one vertex read, then the allowance; the last index is therefore the allowance itself.
    ASSERT_EQ(item.vertexCount, 1 + allowed);
    ExpectPosition(item.vertices[0], 1, 3, -2);
    ExpectPosition(item.vertices[allowed], 0, 0, 0);
    EXPECT_EQ(item.faceCount, 0);

    // Hundreds of spaces without a separator make one overlong field. The second vertex has
    // already begun there, so it counts as read and the total is 2 plus the allowance.
    const std::string filler(4 * allowed + 400, ' ');
    PELKItem padded;
    Load(padded, "m Big\nt 0\nv 2000000000\n[1,2,3]\n" + filler);
    EXPECT_EQ(padded.vertexCount, 2 + allowed) << "the second vertex's field is overlong";

    PELKItem zeros;
    // Both vertices are complete here, and the zero byte that starts the next line ends the file
    // in spite of the bytes behind it.
    Load(zeros, "m Big\nt 0\nv 2000000000\n[1,2,3]\n[4,5,6]\n" + std::string(4 * allowed + 400, '\0'));
    ASSERT_EQ(zeros.vertexCount, 2 + allowed);
    ExpectPosition(zeros.vertices[1], 4, 6, -5);

    PELKItem faces;
    // Empty faces name vertex 0, so the single vertex is needed for them to be valid.
    Load(faces, "m Big\nt 1\nv 1\n[0,0,0]\nf 2147483647\n[0 0 0]1\n");
    ASSERT_EQ(faces.faceCount, 1 + allowed);
    EXPECT_EQ(faces.faces[0].tag, 1);
    EXPECT_EQ(faces.faces[allowed].tag, 0);
}

TEST_F(MeshReaderTest, AFaceIndexOutsideTheVerticesMakesTheFileInvalid)
{
    // Valid indices are 0 to 2. The lines try the first one past the end, a negative one, a bad
    // one in first place and one too large for an int. The good face before them does not save the
    // mesh.
    const char* const faceLines[] = {"[0 1 3]0\n", "[0 -1 2]0\n", "[3 0 0]0\n", "[0 1 99999999999]0\n"};
    for (const char* faceLine : faceLines) {
        SCOPED_TRACE(faceLine);
        PELKItem item;
        Load(item, std::string("m Bad\nt 0\nv 3\n[0,0,0]\n[1,0,0]\n[0,1,0]\nf 2\n[0 1 2]0\n") + faceLine);
        ExpectEmptyMesh(item);
    }
}

TEST_F(MeshReaderTest, FacesWithoutVerticesMakeTheFileInvalid)
{
    // Missing faces name vertex 0, which a mesh without vertices does not have.
    PELKItem item;
    Load(item, "m None\nt 0\nv 0\nf 2\n");
    ExpectEmptyMesh(item);
}

TEST_F(MeshReaderTest, ASecondLoadReplacesTheMesh)
{
    PELKItem item;
    Load(item, TEXTURED_TRIANGLE);
    // The second mesh is smaller and untextured, so any vertex, face or flag left from the first
    // would show.
    Load(item, "m Point\nt 0\nv 1\n[1,2,3]\nf 0\n");
    EXPECT_STREQ(item.name, "Point");
    EXPECT_EQ(item.textured, 0);
    EXPECT_EQ(item.vertexCount, 1);
    EXPECT_EQ(item.faceCount, 0);
}

} // namespace
