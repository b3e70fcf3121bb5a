#include "files/data_folder.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void WriteFile(const std::filesystem::path& path)
{
    std::FILE* const file = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fputs("x", file);
    std::fclose(file);
}

// Sets PELK_DATA_DIR for the object's lifetime (unset when value is null).
class DataDirVariable {
public:
    explicit DataDirVariable(const char* value)
    {
        if (value) {
            setenv("PELK_DATA_DIR", value, 1);
        } else {
            unsetenv("PELK_DATA_DIR");
        }
    }
    ~DataDirVariable() { unsetenv("PELK_DATA_DIR"); }
};

} // namespace

// The build tree's programs see the tree's assets until a variable says otherwise.
TEST(DataFolder, IsTheCompiledFolderUnlessTheVariableNamesOne)
{
    {
        DataDirVariable unset(nullptr);
        EXPECT_EQ(pelk::DataFolder(), PELK_DATA_DIR);
    }
    {
        DataDirVariable empty("");
        EXPECT_EQ(pelk::DataFolder(), PELK_DATA_DIR);
    }
    DataDirVariable chosen("/somewhere/else");
    EXPECT_EQ(pelk::DataFolder(), "/somewhere/else");
}

TEST(DataFolder, FindsAFileInTheWorkingDirectoryFirstThenInTheDataFolder)
{
    ScratchDir scratch("data-folder");
    const std::filesystem::path folder = scratch.path / "share";
    std::filesystem::create_directories(folder);
    WriteFile(scratch.path / "both.tga");
    WriteFile(folder / "both.tga");
    WriteFile(folder / "shipped.tga");
    WriteFile(scratch.path / "here.tga");
    const std::string shipped = folder.string() + "/shipped.tga";
    const std::string absolute = (scratch.path / "here.tga").string();
    DataDirVariable chosen(folder.string().c_str());

    struct Case {
        const char* name;
        std::string expected;
    };
    // clang-format off
    const Case cases[] = {
        {"here.tga",    "here.tga"},   // the working directory's
        {"both.tga",    "both.tga"},   // the working directory wins
        {"shipped.tga", shipped},      // only in the data folder
        {"missing.tga", ""},           // nowhere
        {"",            ""},           // no name
        {nullptr,       ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(PELKDataPath(c.name), c.expected) << (c.name ? c.name : "(null)");
    }
    EXPECT_EQ(PELKDataPath(absolute.c_str()), absolute);
}

// A file found nowhere is named on stderr with both places looked in; one
// that is found, or no name at all, says nothing.
TEST(DataFolder, AFileFoundNowhereIsNamedWithWhereItWasLookedFor)
{
    ScratchDir scratch("data-folder-report");
    WriteFile(scratch.path / "here.tga");
    DataDirVariable chosen("/nonexistent-pelk-folder");
    const std::string working = std::filesystem::current_path().string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(PELKDataPath("font_8x16.tga"), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "pelk: no se encuentra el archivo font_8x16.tga ni en la carpeta de trabajo " + working +
                  " ni en la carpeta de datos /nonexistent-pelk-folder\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(PELKDataPath("here.tga"), "here.tga");
    EXPECT_EQ(PELKDataPath(""), "");
    EXPECT_EQ(PELKDataPath(nullptr), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(DataFolder, WithoutAnyFolderOnlyTheWorkingDirectoryCounts)
{
    ScratchDir scratch("data-folder-none");
    WriteFile(scratch.path / "here.tga");
    DataDirVariable chosen("/nonexistent-pelk-folder");
    EXPECT_EQ(PELKDataPath("here.tga"), "here.tga");
    EXPECT_EQ(PELKDataPath("font_8x16.tga"), "");
}

// The tree's own copy of the font sheet, found from any folder.
TEST(DataFolder, TheBuildTreeFindsItsAssetsFromAnyFolder)
{
    ScratchDir scratch("data-folder-tree");
    DataDirVariable unset(nullptr);
    EXPECT_EQ(PELKDataPath("font_8x16.tga"), std::string(PELK_DATA_DIR) + "/font_8x16.tga");
}
