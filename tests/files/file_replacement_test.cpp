/*
 * Saves a one-pixel picture over names prepared in awkward ways, such as links, locked folders, a
 * full disk and very long names, then checks the returned value and what is left on disk. A row of
 * CASES goes through setUp in a fresh scratch folder, the save in a child process that may drop
 * privileges or refuse unnamed files, and check back in the parent. Paths are relative, so these
 * steps depend on the scratch folder being the working directory. A second table sends each writer
 * through a link to an existing file, in the test's own process.
 */
#include "display/screen.h"
#include "image_files/png_writer.h"
#include "image_files/tga_writer.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/folder_entries.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

const std::uint32_t OLD_PIXELS[2] = {0x00010203, 0x00040506};
const std::uint32_t NEW_PIXEL = 0x00A0B0C0;
// An 18-byte TGA header and 4 bytes for the one pixel make 22 bytes; the old two-pixel file has
// 26. The differing lengths are how the checks tell which save a file holds.
constexpr std::size_t NEW_SIZE = 18 + 4;

struct stat StatOf(const std::string& path)
{
    // lstat describes a link itself and not its target. ASSERT cannot be used in a function that
    // returns a value, so after a failure the checks go on with the zeroed struct.
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info;
}

// An earlier save's file, given to the user who saves in the case.
void PutOldFile(const std::string& path, bool forUnprivileged, mode_t mode = 0644)
{
    ASSERT_EQ(SaveTGA(2, 1, OLD_PIXELS, path.c_str()), 1);
    // The mode is set after the save because the umask cuts only what creation gives: 0666 stays
    // 0666 here.
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    if (forUnprivileged && RunningAsRoot()) {
        ASSERT_EQ(chown(path.c_str(), NOBODY, NOGROUP), 0);
    }
}

// With forUnprivileged false the folder stays with the test's user and the mode alone decides: at
// 0555 an unprivileged saver can make no entry in it, whether it owns the folder or not.
void GiveFolder(const std::string& folder, bool forUnprivileged, mode_t mode)
{
    if (forUnprivileged && RunningAsRoot()) {
        ASSERT_EQ(chown(folder.c_str(), NOBODY, NOGROUP), 0);
    }
    ASSERT_EQ(chmod(folder.c_str(), mode), 0);
}

// What a file made by fopen gets: all may read and write, less the umask.
mode_t NewFileMode()
{
    // The umask can only be read by setting it, so it is 0 for a moment and then put back; no
    // other thread may make files meanwhile. A mask of 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool HoldsNewPixel(const std::string& path)
{
    return FileBytes(path).size() == NEW_SIZE;
}

bool HoldsOldPixels(const std::string& path)
{
    return FileBytes(path).size() == 18 + 8;
}

// Folders made read-only are opened again, so the scratch folder goes.
void AllowRemoving(const std::string& folder)
{
    chmod(folder.c_str(), 0755);
    // The iterator enters a folder only when it advances, after the body has opened it.
    // symlink_status looks at the link and not its target, so a linked folder is not changed
    // through its link.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (fs::is_directory(entry.symlink_status())) {
            chmod(entry.path().c_str(), 0755);
        }
    }
}

std::string NameOfLength(std::size_t length)
{
    return std::string(length - 4, 'n') + ".tga";
}

struct Case {
    // Also part of the gtest name, so it takes only letters, digits and underscores and must not
    // repeat; PathOf reads a length from it when path is null.
    const char* name;
    bool unprivileged;               // the save runs as a user without privileges
    bool needsRoot;                  // the setting is one only root can make
    std::function<void(bool)> setUp; // in the scratch folder, told whether the saver is unprivileged
    const char* path;                // what is saved
    int saved;                       // what SaveTGA gives
    std::function<void()> check;
    // At 10 bytes a save stops inside the 18-byte header, as it would on a full disk.
    rlim_t sizeLimit = RLIM_INFINITY; // the most bytes a file of the saver may hold
};

// A working file in use by a save that is still going on.
int heldWorkingFile = -1;

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// clang-format off
const Case CASES[] = {
    {"LinkedFileGetsTheBytesAndTheLinkStays", true, false,
     [](bool u) {
         fs::create_directory("data");
         PutOldFile("data/real.tga", u);
         // Under root the scratch folder stays root's and only data goes to the saver, so a
         // working file can be made beside the target but not beside the link.
         GiveFolder("data", u, 0755);
         fs::create_symlink("data/real.tga", "link.tga");
     },
     "link.tga", 1,
     [] {
         EXPECT_EQ(fs::read_symlink("link.tga"), "data/real.tga");
         EXPECT_TRUE(HoldsNewPixel("data/real.tga"));
         EXPECT_EQ(FolderEntries("data"), std::vector<std::string>{"real.tga"});
         EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{"data", "link.tga"}));
     }},
    {"ChainOfLinksReachesItsFile", false, false,
     [](bool u) {
         PutOldFile("real.tga", u);
         fs::create_directory("links");
         fs::create_symlink("../real.tga", "links/first.tga");
         fs::create_symlink(fs::absolute("links/first.tga"), "second.tga");
     },
     "second.tga", 1,
     [] {
         EXPECT_TRUE(fs::is_symlink("second.tga"));
         EXPECT_TRUE(fs::is_symlink("links/first.tga"));
         EXPECT_TRUE(HoldsNewPixel("real.tga"));
         EXPECT_EQ(FolderEntries("links"), std::vector<std::string>{"first.tga"});
     }},
    {"DanglingLinkMakesItsTarget", true, false,
     [](bool u) {
         GiveFolder(".", u, 0755);
         fs::create_symlink("made.tga", "link.tga");
     },
     "link.tga", 1,
     [] {
         EXPECT_EQ(fs::read_symlink("link.tga"), "made.tga");
         EXPECT_TRUE(HoldsNewPixel("made.tga"));
         EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{"link.tga", "made.tga"}));
     }},
    {"LoopOfLinksIsRefused", false, false,
     [](bool) {
         fs::create_symlink("b.tga", "a.tga");
         fs::create_symlink("a.tga", "b.tga");
     },
     "a.tga", 0,
     [] { EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{"a.tga", "b.tga"})); }},
    {"HardLinksStayOneFile", true, false,
     [](bool u) {
         PutOldFile("a.tga", u);
         GiveFolder(".", u, 0755);
         fs::create_hard_link("a.tga", "b.tga");
     },
     "a.tga", 1,
     [] {
         EXPECT_TRUE(HoldsNewPixel("b.tga"));
         // Renaming a new file over a.tga would give it another inode and leave the old bytes
         // under b.tga, so only writing in place passes.
         EXPECT_EQ(StatOf("a.tga").st_ino, StatOf("b.tga").st_ino);
         EXPECT_EQ(StatOf("a.tga").st_nlink, 2u);
         EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{"a.tga", "b.tga"}));
     }},
    // In place there is no old file to fall back on: the failure is told.
    {"FullDiskInAHardLinkedFileReturnsZero", false, false,
     [](bool u) {
         PutOldFile("a.tga", u);
         fs::create_hard_link("a.tga", "b.tga");
     },
     "a.tga", 0,
     [] {
         EXPECT_EQ(StatOf("a.tga").st_ino, StatOf("b.tga").st_ino);
         EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{"a.tga", "b.tga"}));
     }, 10},
    {"WritableFileInAFolderThatTakesNoNewFile", true, false,
     [](bool u) {
         fs::create_directory("locked");
         PutOldFile("locked/f.tga", u);
         GiveFolder("locked", false, 0555);
     },
     "locked/f.tga", 1,
     [] {
         EXPECT_TRUE(HoldsNewPixel("locked/f.tga"));
         EXPECT_EQ(FolderEntries("locked"), std::vector<std::string>{"f.tga"});
     }},
    {"NewFileInAFolderThatTakesNoNewFile", true, false,
     [](bool) {
         fs::create_directory("locked");
         GiveFolder("locked", false, 0555);
     },
     "locked/f.tga", 0,
     [] { EXPECT_EQ(FolderEntries("locked"), std::vector<std::string>{}); }},
    {"ReadOnlyFileInAReadOnlyFolderStays", true, false,
     [](bool u) {
         fs::create_directory("locked");
         // Mode 0444 shuts even the owner out of writing, so neither way of saving is open. Root
         // would ignore both modes, hence the unprivileged saver.
         PutOldFile("locked/f.tga", u, 0444);
         GiveFolder("locked", false, 0555);
     },
     "locked/f.tga", 0,
     [] { EXPECT_TRUE(HoldsOldPixels("locked/f.tga")); }},
    // /tmp: anyone may make files, only the owner may rename over one.
    {"WritableFileOfAnotherInAStickyFolder", true, true,
     [](bool) {
         fs::create_directory("shared");
         PutOldFile("shared/f.tga", false, 0666);
         GiveFolder("shared", false, 01777);
     },
     "shared/f.tga", 1,
     [] {
         EXPECT_TRUE(HoldsNewPixel("shared/f.tga"));
         // A file made anew would belong to nobody; owner 0 shows that root's file was written in
         // place.
         EXPECT_EQ(StatOf("shared/f.tga").st_uid, 0u);
         EXPECT_EQ(FolderEntries("shared"), std::vector<std::string>{"f.tga"});
     }},
    {"OwnersModeIsKept", true, false,
     [](bool u) {
         PutOldFile("f.tga", u, 0600);
         GiveFolder(".", u, 0755);
     },
     "f.tga", 1,
     [] {
         EXPECT_TRUE(HoldsNewPixel("f.tga"));
         EXPECT_EQ(StatOf("f.tga").st_mode & 07777, 0600u);
         EXPECT_EQ(StatOf("f.tga").st_uid, RunningAsRoot() ? NOBODY : geteuid());
     }},
    {"RootKeepsOwnerGroupAndMode", false, true,
     [](bool) {
         // The file goes to nobody while root saves, so a new file put in its place would start
         // out as root's and need owner, group and mode set again.
         PutOldFile("f.tga", true, 0640);
     },
     "f.tga", 1,
     [] {
         const struct stat info = StatOf("f.tga");
         EXPECT_TRUE(HoldsNewPixel("f.tga"));
         EXPECT_EQ(info.st_mode & 07777, 0640u);
         EXPECT_EQ(info.st_uid, NOBODY);
         EXPECT_EQ(info.st_gid, NOGROUP);
     }},
    {"AbandonedWorkingFileIsCleared", false, false,
     [](bool u) {
         PutOldFile("f.tga", u);
         // The temporary stream closes at the semicolon and no lock is held on the file; the lock
         // is what sets the next case apart.
         std::ofstream(".pelk-replacing") << "left by a killed save";
     },
     "f.tga", 1,
     [] { EXPECT_EQ(FolderEntries("."), std::vector<std::string>{"f.tga"}); }},
    {"WorkingFileInUseIsLeftAlone", false, false,
     [](bool u) {
         PutOldFile("f.tga", u);
         std::ofstream(".pelk-replacing") << "being written";
         // The lock belongs to this open file and lasts until check closes it, so it is held all
         // through the child's save.
         heldWorkingFile = open(".pelk-replacing", O_RDONLY | O_CLOEXEC);
         ASSERT_EQ(flock(heldWorkingFile, LOCK_EX), 0);
     },
     "f.tga", 1,
     [] {
         close(heldWorkingFile);
         EXPECT_TRUE(HoldsNewPixel("f.tga"));
         EXPECT_EQ(FileBytes(".pelk-replacing").size(), 13u);
         EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{".pelk-replacing", "f.tga"}));
     }},
    {"FullDiskLeavesTheOldFileAndNothingElse", false, false, [](bool u) { PutOldFile("f.tga", u); }, "f.tga", 0,
     [] {
         EXPECT_TRUE(HoldsOldPixels("f.tga"));
         EXPECT_EQ(FolderEntries("."), std::vector<std::string>{"f.tga"});
     }, 10},
    {"NameOf252Bytes", false, false, [](bool u) { PutOldFile(NameOfLength(252), u); }, nullptr, 1,
     [] { EXPECT_TRUE(HoldsNewPixel(NameOfLength(252))); }},
    {"NewNameOf253Bytes", false, false, [](bool) {}, nullptr, 1,
     [] {
         EXPECT_TRUE(HoldsNewPixel(NameOfLength(253)));
         EXPECT_EQ(StatOf(NameOfLength(253)).st_mode & 07777, NewFileMode());
     }},
    {"NameOf254Bytes", false, false, [](bool u) { PutOldFile(NameOfLength(254), u); }, nullptr, 1,
     [] { EXPECT_TRUE(HoldsNewPixel(NameOfLength(254))); }},
    {"NameOf255Bytes", false, false, [](bool u) { PutOldFile(NameOfLength(255), u); }, nullptr, 1,
     [] {
         EXPECT_TRUE(HoldsNewPixel(NameOfLength(255)));
         EXPECT_EQ(FolderEntries("."), std::vector<std::string>{NameOfLength(255)});
     }},
    {"NewNameOf255Bytes", false, false, [](bool) {}, nullptr, 1,
     [] { EXPECT_TRUE(HoldsNewPixel(NameOfLength(255))); }},
    {"NameOf256BytesIsRefused", false, false, [](bool) {}, nullptr, 0,
     [] { EXPECT_EQ(FolderEntries("."), std::vector<std::string>{}); }},
};
// clang-format on

// The path a case saves: the long names are made from their length.
std::string PathOf(const Case& c)
{
    if (c.path != nullptr) {
        return c.path;
    }
    const std::string name = c.name;
    // In NewNameOf253Bytes the text after Of is 253Bytes, and stoul stops at the B and gives 253.
    // A row with a null path therefore needs digits right after the first Of.
    return NameOfLength(std::stoul(name.substr(name.find("Of") + 2)));
}

class FileReplacementTest : public testing::TestWithParam<std::tuple<Case, bool>> {};

// Each save runs in a child: as nobody where the case is about what a user
// without privileges may do, and, in the second run of the table, where the
// system makes no unnamed files.
TEST_P(FileReplacementTest, SavesAsCallersExpect)
{
    const Case& c = std::get<0>(GetParam());
    const bool noUnnamedFiles = std::get<1>(GetParam());
    if (c.needsRoot && !RunningAsRoot()) {
        GTEST_SKIP() << "only root can set this case up";
    }
    ScratchDir scratch("file-replacement");
    ASSERT_EQ(chmod(".", 0755), 0); // nobody passes through whatever the umask
    c.setUp(c.unprivileged);
    // An ASSERT that fails in setUp only leaves the helper or lambda it is in; this stops the test
    // before it saves over half-made files.
    ASSERT_FALSE(HasFatalFailure());
    const std::string path = PathOf(c);

    const int saved = RunInChild({c.unprivileged, noUnnamedFiles}, [&] {
        // The limit is taken in the child only: the old file of 26 bytes is already in place, and
        // the parent's own files stay unlimited.
        FileSizeLimit limit(c.sizeLimit);
        return SaveTGA(1, 1, &NEW_PIXEL, path.c_str());
    });
    if (saved == CHILD_NOT_MADE) {
        GTEST_SKIP() << (noUnnamedFiles ? "no filter refuses unnamed files on this processor"
                                        : "root could not become nobody");
    }
    EXPECT_EQ(saved, c.saved);
    c.check();
    AllowRemoving(".");
}

INSTANTIATE_TEST_SUITE_P(Cases, FileReplacementTest, testing::Combine(testing::ValuesIn(CASES), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Case, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_NoUnnamedFiles" : "");
                         });

struct Writer {
    const char* name;
    int (*save)(); // into caps/i0.tga
};

// The capture folder has to be set before Present, and the failures are read before the screen is
// closed. No failure becomes 1, which is what the test expects from each writer.
int CaptureAFrame()
{
    PELKScreen::Open("t", 1, 1, 32, 1);
    PELKScreen::SetSource(const_cast<std::uint32_t*>(&NEW_PIXEL));
    PELKScreen::SetCaptureFolder("caps");
    PELKScreen::Present();
    const int failures = PELKScreen::CaptureFailures();
    PELKScreen::SetCaptureFolder(nullptr);
    PELKScreen::Close();
    return failures == 0 ? 1 : 0;
}

// clang-format off
const Writer WRITERS[] = {
    {"SaveTGA", [] { return SaveTGA(1, 1, &NEW_PIXEL, "caps/i0.tga"); }},
    {"SaveOpaqueTGA", [] { return SaveOpaqueTGA(1, 1, &NEW_PIXEL, "caps/i0.tga"); }},
    {"SavePNG", [] { return SavePNG(1, 1, &NEW_PIXEL, "caps/i0.tga"); }},
    {"Capture", CaptureAFrame},
};
// clang-format on

class EveryWriterTest : public testing::TestWithParam<Writer> {};

// Every way the engine writes a file goes through the one replacement: the
// link stays, the file it names gets the bytes and keeps its mode.
TEST_P(EveryWriterTest, FollowsTheLinkAndKeepsTheMode)
{
    ScratchDir scratch("every-writer");
    fs::create_directories("caps");
    fs::create_directories("data");
    // Mode 0600 differs from what a new file normally gets, 0644 under a umask of 022, so a mode
    // that was not carried over shows.
    PutOldFile("data/real", false, 0600);
    fs::create_symlink("../data/real", "caps/i0.tga");

    ASSERT_EQ(GetParam().save(), 1);
    EXPECT_EQ(fs::read_symlink("caps/i0.tga"), "../data/real");
    // A PNG has another length than a one-pixel TGA, so HoldsNewPixel would not do for every
    // writer; any length but 26 is accepted.
    EXPECT_FALSE(HoldsOldPixels("data/real"));
    EXPECT_EQ(StatOf("data/real").st_mode & 07777, 0600u);
    EXPECT_EQ(FolderEntries("data"), std::vector<std::string>{"real"});
    EXPECT_EQ(FolderEntries("caps"), std::vector<std::string>{"i0.tga"});
}

INSTANTIATE_TEST_SUITE_P(Writers, EveryWriterTest, testing::ValuesIn(WRITERS),
                         [](const testing::TestParamInfo<Writer>& info) { return info.param.name; });

} // namespace
