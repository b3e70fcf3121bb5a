// The status forms of the font, mesh and path loaders: how reading went, and
// on which line a text file was malformed or ended.
#include "drawing/text_writer.h"
#include "mesh_file.h"
#include "scene/item_clone.h"
#include "scene/spline.h"
#include "support/scratch_dir.h"
#include "support/test_font.h"
#include "support/text_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Lets one table of cases drive four classes; Load below turns each value into a call.
enum class Loader { Font, Item, Clone, Path };

// Each call loads into a temporary object that is gone on return, so nothing one case loaded can
// affect the next.
LoadResult Load(Loader loader, const char* path)
{
    switch (loader) {
    case Loader::Font: return PELKWriter().LoadFontWithStatus(path);
    case Loader::Item: return PELKItem().LoadMeshWithStatus(path);
    case Loader::Clone: return PELKItemClone().LoadMeshWithStatus(path);
    case Loader::Path: return PELKSpline().LoadPathWithStatus(path);
    }
    // Every enumerator returns above. A value outside them ends here, and its line of -1 matches
    // no line the table expects.
    return {LoadStatus::Opened, -1};
}

// Writes into the current directory under a relative name, so the caller sets up its ScratchDir
// first.
std::string FontSheet()
{
    test_font::Write("sheet.tga", 40);
    // Binary mode keeps the image bytes as they are; text mode may translate some of them on
    // Windows.
    std::ifstream file("sheet.tga", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

const char* const THREE_VERTICES = "mesh T\ntextured 0\nvertices 3\n[0,0,0]\n[1,0,0]\n[0,1,0]\n";

TEST(LoadStatusTest, EachLoaderTellsHowReadingWent)
{
    const ScratchDir dir("load-status");
    const std::string sheet = FontSheet();
    // Lines count from 1. A line of 0 means none is named: the file opened whole, or it is a font,
    // which has no text lines.
    struct Case {
        const char* name;
        Loader loader;
        std::string text;
        LoadStatus status;
        int line;
    };
    const Case cases[] = {
        {"font", Loader::Font, sheet, LoadStatus::Opened, 0},
        {"font cut in its pixels", Loader::Font, sheet.substr(0, sheet.size() / 2), LoadStatus::CutShort, 0},
        {"font cut in its header", Loader::Font, sheet.substr(0, 10), LoadStatus::CutShort, 0},
        {"png font ending in its first chunk", Loader::Font, "\x89PNG\r\n\x1a\n" + std::string(40, 'x'),
         LoadStatus::CutShort, 0},
        {"colour-mapped tga as a font", Loader::Font, std::string("\0\1\1", 3) + std::string(40, '\0'),
         LoadStatus::Malformed, 0},
        {"mesh", Loader::Item, TEXTURED_TRIANGLE, LoadStatus::Opened, 0},
        {"mesh without a last line feed", Loader::Item, std::string(THREE_VERTICES) + "faces 1\n[0 1 2]0",
         LoadStatus::Opened, 0},
        {"empty mesh file", Loader::Item, "", LoadStatus::CutShort, 1},
        {"mesh without its face count", Loader::Item, THREE_VERTICES, LoadStatus::CutShort, 7},
        {"mesh missing a vertex", Loader::Item, "mesh T\ntextured 0\nvertices 3\n[0,0,0]\n[1,0,0]\n",
         LoadStatus::CutShort, 6},
        {"clone missing a vertex", Loader::Clone, "mesh T\ntextured 0\nvertices 3\n[0,0,0]\n[1,0,0]\n",
         LoadStatus::CutShort, 6},
        {"mesh in zero padding", Loader::Item, "mesh T\ntextured 0\nvertices 3\n[0,0,0]\n" + std::string(99, '\0'),
         LoadStatus::CutShort, 5},
        {"mesh missing texture lines", Loader::Item,
         "mesh T\ntextured 1\nvertices 3\n[0,0,0]\n[1,0,0]\n[0,1,0]\n"
         "faces 1\n[0 1 2]0\n(0,0)\n",
         LoadStatus::CutShort, 10},
        {"face naming a missing vertex", Loader::Item, std::string(THREE_VERTICES) + "faces 2\n[0 1 2]0\n[0 1 3]0\n",
         LoadStatus::Malformed, 9},
        {"overlong vertex field", Loader::Item,
         "mesh T\ntextured 0\nvertices 2\n[0,0,0]\n[" + std::string(300, '1') + ",0,0]\n", LoadStatus::Malformed, 5},
        {"overlong last texture field", Loader::Item,
         "mesh T\ntextured 1\nvertices 3\n[0,0,0]\n[1,0,0]\n[0,1,0]\nfaces 1\n[0 1 2]0\n(0,0)\n(0,0)\n(" +
             std::string(300, '1') + ",0)\n",
         LoadStatus::Malformed, 11},
        {"path", Loader::Path, "4\n0 0 0 1\n1 0 0 1\n1 1 0 1\n0 1 0 1\n", LoadStatus::Opened, 0},
        {"path missing points", Loader::Path, "4\n0 0 0 1\n", LoadStatus::CutShort, 3},
        {"overlong path field", Loader::Path, "2\n0 0 0 1\n" + std::string(300, '1') + " 0 0 1\n",
         LoadStatus::Malformed, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, whose name has no ending, so the loaders have
        // nothing but the bytes to tell a TGA from a PNG. The text is a std::string because some
        // cases contain zero bytes.
        WriteText("file", c.text);
        const LoadResult result = Load(c.loader, "file");
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.line, c.line);
    }
    for (const Loader loader : {Loader::Font, Loader::Item, Loader::Clone, Loader::Path}) {
        // The enum has no printed form, so the trace shows its number, from 0 for Font to 3 for
        // Path.
        SCOPED_TRACE(int(loader));
        EXPECT_EQ(Load(loader, "no-such-file").status, LoadStatus::NotFound);
        // A null path must be answered with a status like a file that does not exist, not
        // dereferenced.
        EXPECT_EQ(Load(loader, nullptr).status, LoadStatus::NotFound);
        // The directory exists, so its status differs from NotFound. The temporary string behind
        // c_str() lives until the whole expression ends, which covers the call.
        EXPECT_EQ(Load(loader, dir.path.string().c_str()).status, LoadStatus::NotRegularFile);
    }
}

} // namespace
