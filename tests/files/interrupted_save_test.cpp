#include "image_files/tga_writer.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/folder_entries.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int SIDE = 2048; // 16 MiB of pixels
constexpr int TRIALS = 60;
const char* const TARGET = "capture.tga";

std::vector<std::uint32_t> Pattern(std::uint32_t seed)
{
    std::vector<std::uint32_t> pixels(std::size_t(SIDE) * SIDE);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = (std::uint32_t(i) * 2654435761u + seed) & 0x00FFFFFF;
    }
    return pixels;
}

Bytes SavedBytes(const std::vector<std::uint32_t>& pixels)
{
    EXPECT_EQ(SaveTGA(SIDE, SIDE, pixels.data(), "reference.tga"), 1);
    Bytes bytes = FileBytes("reference.tga");
    std::filesystem::remove("reference.tga");
    return bytes;
}

// The file's bytes in one read: the trials read 16 MiB each.
Bytes ReadWhole(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    Bytes bytes(std::size_t(SIDE) * SIDE * 4 + 64);
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(file.gcount()));
    return bytes;
}

// Forks a child that saves pixels over TARGET and gives its id once it is
// about to; -1 when the child could not be made as asked.
pid_t StartSave(const std::vector<std::uint32_t>& pixels, const ChildKind& kind)
{
    int ready[2];
    if (pipe(ready) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        if (!BecomeChild(kind) || write(ready[1], "s", 1) != 1) {
            _exit(CHILD_NOT_MADE);
        }
        _exit(SaveTGA(SIDE, SIDE, pixels.data(), TARGET) == 1 ? 0 : 1);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = child > 0 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (child > 0 && !started) {
        waitpid(child, nullptr, 0);
    }
    return started ? child : -1;
}

class InterruptedSaveTest : public testing::TestWithParam<bool> {};

// SIGKILL at random moments of a 16 MiB save, spread over the time a save
// takes here: the file is always the old one or the new one, whole, and the
// folder never holds more than the one working file a killed save may leave,
// which the next save removes.
TEST_P(InterruptedSaveTest, KilledSavesLeaveTheFileOldOrNewAndNothingPilesUp)
{
    const ChildKind kind{false, GetParam()};
    ScratchDir scratch("interrupted-save");
    const std::vector<std::uint32_t> images[2] = {Pattern(1), Pattern(2)};
    const Bytes files[2] = {SavedBytes(images[0]), SavedBytes(images[1])};
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(SaveTGA(SIDE, SIDE, images[0].data(), TARGET), 1);
    const auto oneSave = std::chrono::steady_clock::now() - started;

    std::mt19937 random(25);
    std::uniform_int_distribution<long long> moment(0, std::chrono::nanoseconds(oneSave).count() * 5 / 4);
    int held = 0;
    int killedWhileSaving = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const pid_t child = StartSave(images[1 - held], kind);
        if (child < 0) {
            GTEST_SKIP() << "the saving child could not be made";
        }
        std::this_thread::sleep_for(std::chrono::nanoseconds(moment(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        killedWhileSaving += WIFSIGNALED(status) ? 1 : 0;

        const Bytes now = ReadWhole(TARGET);
        ASSERT_TRUE(now == files[held] || now == files[1 - held]) << now.size() << " bytes, neither image whole";
        held = now == files[held] ? held : 1 - held;
        const std::vector<std::string> entries = FolderEntries();
        ASSERT_TRUE(entries == std::vector<std::string>{TARGET} ||
                    entries == (std::vector<std::string>{".pelk-replacing", TARGET}))
            << entries.size() << " entries";
    }
    ASSERT_EQ(SaveTGA(SIDE, SIDE, images[0].data(), TARGET), 1);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{TARGET});
    RecordProperty("KilledWhileSaving", killedWhileSaving);
}

INSTANTIATE_TEST_SUITE_P(Systems, InterruptedSaveTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "NoUnnamedFiles" : "UnnamedFiles";
});

} // namespace
