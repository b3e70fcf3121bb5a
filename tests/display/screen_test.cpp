/*
 * Runs PELKScreen's static interface from Open to Close against the in-memory display, with fake
 * clocks and sleeps for time and scratch folders for captures. Present takes the attached source,
 * or else the screen's own frame, writes a capture file if asked and hands the pixels to the
 * device. Screen and device are global state, so the fixture closes and resets them between tests.
 * Posted keys, activations and closes wait until a presentation processes them. Return values
 * differ by call: Present answers 0 while capturing and 1 otherwise, whereas PresentPixels answers
 * 0 for a frame the device could not lock.
 */
#include "display/screen.h"
#include "drawing/buffer.h"
#include "input/input_layer.h"
#include "platform/memory/display_memory.h"
#include "support/fake_clocks.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <vector>

namespace {

namespace memory = pelk::memory_display;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { memory::Reset(); }
    void TearDown() override
    {
        // Closing comes before the reset, so the screen lets go of the device while the device
        // still has the state the test gave it. Close may be called on a screen that is already
        // closed.
        PELKScreen::Close();
        memory::Reset();
    }
};

// The handle is a heap object; deleting it closes the screen, and the next
// Open hands out a new one.
TEST_F(ScreenTest, DeletingTheHandleClosesTheScreen)
{
    ASSERT_EQ(PELKScreen::Open("title", 4, 3, 32, 0), 1);
    // The static pointer, frame and size must be cleared by the deletion itself, since no Close
    // follows here; a pointer left behind would make the next Open look like a second one and
    // change nothing.
    delete PELKScreen::instance;
    EXPECT_EQ(PELKScreen::instance, nullptr);
    EXPECT_EQ(PELKScreen::frame, nullptr);
    EXPECT_EQ(PELKScreen::width, 0);
    EXPECT_FALSE(memory::IsOpen());

    ASSERT_EQ(PELKScreen::Open("title", 4, 3, 32, 0), 1);
    PELKScreen::Close();
    ASSERT_EQ(PELKScreen::Open("title", 5, 3, 32, 0), 1);
    EXPECT_EQ(PELKScreen::width, 5);
}

// Frames beyond the buffers' pixel ceiling are refused, not attempted.
TEST_F(ScreenTest, OpenRefusesFramesLargerThanTheBufferCeiling)
{
    // The middle size is 16384 x 4097 = 67125248 pixels, one row more than 2^26. The other two
    // have products that do not fit in a 32-bit int, so a check that multiplied in int could let
    // them through.
    const struct {
        int width;
        int height;
    } refused[] = {{100000, 100000}, {1 << 14, (1 << 12) + 1}, {INT_MAX, INT_MAX}};
    for (const auto& size : refused) {
        EXPECT_EQ(PELKScreen::Open("title", size.width, size.height, 32, 0), 0) << size.width;
        EXPECT_EQ(PELKScreen::instance, nullptr);
        EXPECT_EQ(PELKScreen::frame, nullptr);
        EXPECT_FALSE(memory::IsOpen());
    }
}

TEST_F(ScreenTest, OpenSizesTheScreenAndOpensTheDevice)
{
    EXPECT_EQ(PELKScreen::Open("title", 40, 30, 32, 0), 1);
    EXPECT_NE(PELKScreen::instance, nullptr);
    EXPECT_EQ(PELKScreen::width, 40);
    EXPECT_EQ(PELKScreen::height, 30);
    EXPECT_NE(PELKScreen::frame, nullptr);
    EXPECT_EQ(PELKScreen::source, nullptr);
    // An interval of 0 means unpaced: a new screen presents as fast as it is asked to until
    // SetFrameRate is called.
    EXPECT_EQ(PELKScreen::frameInterval, 0u);
    EXPECT_TRUE(memory::IsOpen());
    EXPECT_EQ(memory::Title(), "title");
    EXPECT_EQ(memory::Width(), 40);
}

TEST_F(ScreenTest, SecondOpenChangesNothing)
{
    PELKScreen::Open("first", 40, 30, 32, 0);
    std::uint32_t* firstFrame = PELKScreen::frame;
    PELKScreen* firstInstance = PELKScreen::instance;
    // The second call differs in title, size, depth and capture flag, and still returns 1 because
    // a screen is open. A caller cannot tell from the result that its arguments were ignored; the
    // width and title stay those of the first call.
    EXPECT_EQ(PELKScreen::Open("second", 80, 60, 16, 1), 1);
    EXPECT_EQ(PELKScreen::instance, firstInstance);
    EXPECT_EQ(PELKScreen::frame, firstFrame);
    EXPECT_EQ(PELKScreen::width, 40);
    EXPECT_EQ(PELKScreen::captureFrames, 0);
    EXPECT_EQ(memory::Title(), "first");
}

TEST_F(ScreenTest, CloseReleasesEverythingButTheCaptureCounter)
{
    ScratchDir scratch("screen-close");
    PELKScreen::Open("t", 4, 4, 32, 1);
    PELKScreen::Present();
    // A rate of 10 makes the interval 100 ms, so the zero found after Close is one that Close put
    // there.
    PELKScreen::SetFrameRate(10);
    EXPECT_EQ(PELKScreen::Close(), 0);
    EXPECT_EQ(PELKScreen::instance, nullptr);
    EXPECT_EQ(PELKScreen::frame, nullptr);
    EXPECT_EQ(PELKScreen::width, 0);
    EXPECT_EQ(PELKScreen::frameInterval, 0u);
    EXPECT_EQ(PELKScreen::lastFrameTime, 0u);
    // The count of captures can still be read after Close. It is Open that starts the numbering
    // again, which is why the capture tests below find their first file at i0.
    EXPECT_EQ(PELKScreen::captureCount, 1);
    EXPECT_FALSE(memory::IsOpen());
}

TEST_F(ScreenTest, FrameRateGivesTheIntervalInWholeMilliseconds)
{
    // A step of 0 freezes the clock at 500, so the start time that SetFrameRate stores can be
    // checked exactly.
    FakeFrameClock clock(500, 0);
    PELKScreen::Open("t", 4, 4, 32, 0);
    const struct {
        int fps;
        std::uint32_t interval;
    } cases[] = {{30, 33}, {1, 1000}, {1000, 1}, {2000, 0}, {0, 0}, {-5, 0}};
    // The interval is 1000 / fps in whole numbers: 30 gives 33, and 2000 gives 0, which is the
    // same as no pacing. Zero and negative rates also end at 0, with no division by zero.
    for (const auto& c : cases) {
        PELKScreen::SetFrameRate(c.fps);
        EXPECT_EQ(PELKScreen::frameInterval, c.interval) << c.fps;
    }
    PELKScreen::SetFrameRate(30);
    EXPECT_EQ(PELKScreen::lastFrameTime, 500u);
}

TEST_F(ScreenTest, WaitFrameSpinsUntilTheIntervalHasPassed)
{
    // Each reading returns the time and then moves it on by 1 ms. SetFrameRate takes 1000 and
    // WaitFrame takes 33 more readings up to 1033, which makes the 34 counted below. The release
    // time becomes the start of the next interval.
    FakeFrameClock clock(1000, 1);
    PELKScreen::Open("t", 4, 4, 32, 0);
    PELKScreen::SetFrameRate(30); // reads 1000
    PELKScreen::WaitFrame();      // reads 1001 .. 1033
    EXPECT_EQ(PELKScreen::lastFrameTime, 1033u);
    EXPECT_EQ(FakeFrameClock::Reads(), 34);
}

TEST_F(ScreenTest, PacingSurvivesTheClockWrapAround)
{
    FakeFrameClock clock(0, 0);
    PELKScreen::Open("t", 4, 4, 32, 0);
    PELKScreen::SetFrameRate(30);
    // The elapsed time has to be taken as an unsigned 32-bit difference: 0x11 - 0xFFFFFFF0 wraps
    // to 33, exactly the interval, so a single reading releases the frame. Signed or wider
    // arithmetic would see a huge or negative time here.
    PELKScreen::lastFrameTime = 0xFFFFFFF0u;
    FakeFrameClock::Set(0x00000011u); // 33 ms later, across the wrap
    const int before = FakeFrameClock::Reads();
    PELKScreen::WaitFrame();
    EXPECT_EQ(FakeFrameClock::Reads() - before, 1);
    EXPECT_EQ(PELKScreen::lastFrameTime, 0x11u);
}

// The sleeping mode sleeps once until the deadline, unless it has passed,
// and releases each frame on the clock reading the busy wait releases it on,
// across the wrap-around too; a sleep that overruns the deadline releases at
// the first reading after it.
TEST_F(ScreenTest, SleepingPacingReleasesWhenTheBusyWaitDoes)
{
    // The deadline is start + 33. With 31 ms of drawing the clock stands at 1032, one short of
    // 1033, so there is still a sleep; with 32 it stands at 1033 and there is none. The last row
    // starts 16 ms before the clock wraps, so its deadline is 0x11.
    const struct {
        std::uint32_t start;
        std::uint32_t drawing; // ms the frame took before WaitFrame
        int early;             // ms the sleep ends before the deadline
        int sleeps;
    } cases[] = {
        {1000, 0, 1, 1},  {1000, 20, 3, 1}, {1000, 31, 1, 1},       {1000, 32, 1, 0},
        {1000, 40, 1, 0}, {1000, 0, 0, 1},  {0xFFFFFFF0u, 5, 1, 1},
    };
    for (const auto& c : cases) {
        std::uint32_t released[2] = {};
        // Round 0 waits busily and round 1 sleeps, with the same clock start, so the two release
        // times can be compared. The screen is opened again in both rounds because Close turns
        // sleeping off and Open turns pacing off.
        for (int sleep = 0; sleep < 2; ++sleep) {
            FakeFrameClock clock(c.start, 1);
            FakeFrameSleep sleeper(c.early);
            PELKScreen::Open("t", 4, 4, 32, 0);
            PELKScreen::SetFrameRate(30);
            PELKScreen::SetSleepPacing(sleep);
            // SetFrameRate has already used one reading, so the clock stands at start + 1 before
            // the drawing time is added. For 20 ms that makes 1021; the sleep then ends 3 ms early
            // at 1030 and the rest is spun to 1033.
            FakeFrameClock::Set(FakeFrameClock::Now() + c.drawing);
            PELKScreen::WaitFrame();
            released[sleep] = PELKScreen::lastFrameTime;
            EXPECT_EQ(FakeFrameSleep::Calls(), sleep ? c.sleeps : 0) << "drawing " << c.drawing;
            if (sleep && c.sleeps) {
                EXPECT_EQ(FakeFrameSleep::LastDeadline(), c.start + 33);
            }
            PELKScreen::Close();
        }
        EXPECT_EQ(released[1], released[0]) << "start " << c.start << ", drawing " << c.drawing;
    }
    FakeFrameClock clock(1000, 1);
    // A negative value wakes the sleeper after the deadline: 1033 + 5 = 1038, and the first
    // reading taken then releases the frame.
    FakeFrameSleep overrunning(-5);
    PELKScreen::Open("t", 4, 4, 32, 0);
    PELKScreen::SetFrameRate(30);
    PELKScreen::SetSleepPacing(1);
    PELKScreen::WaitFrame();
    EXPECT_EQ(PELKScreen::lastFrameTime, 1038u);
}

TEST_F(ScreenTest, SleepingPacingIsOffByDefaultAndAfterClose)
{
    EXPECT_EQ(PELKScreen::sleepPacing, 0);
    PELKScreen::Open("t", 4, 4, 32, 0);
    // Any non-zero argument would do as a yes; the stored flag is brought to 1.
    PELKScreen::SetSleepPacing(5);
    EXPECT_EQ(PELKScreen::sleepPacing, 1);
    PELKScreen::Close();
    EXPECT_EQ(PELKScreen::sleepPacing, 0);
}

TEST_F(ScreenTest, WaitFrameWithoutPacingReadsNoClock)
{
    // The clock is installed before Open, so the zero readings cover opening an unpaced screen as
    // well as waiting on it.
    FakeFrameClock clock;
    PELKScreen::Open("t", 4, 4, 32, 0);
    PELKScreen::WaitFrame();
    EXPECT_EQ(FakeFrameClock::Reads(), 0);
}

TEST_F(ScreenTest, PresentShowsTheSourceWhileAttachedThenTheOwnFrame)
{
    PELKScreen::Open("t", 3, 2, 32, 0);
    // The own frame is filled before a source is attached, so its colour showing up after
    // DetachSource proves that presenting the source left it alone.
    PELKScreen::Clear(0x0000AA);
    std::vector<std::uint32_t> source(6);
    std::iota(source.begin(), source.end(), 1u);
    EXPECT_EQ(PELKScreen::SetSource(source.data()), 1);
    EXPECT_EQ(PELKScreen::Present(), 1);
    EXPECT_EQ(memory::LastFrame(), source);

    EXPECT_EQ(PELKScreen::DetachSource(), 0);
    EXPECT_EQ(PELKScreen::Present(), 1);
    EXPECT_EQ(memory::LastFrame(), std::vector<std::uint32_t>(6, 0x0000AA));
    EXPECT_EQ(memory::FramesShown(), 2);
}

TEST_F(ScreenTest, SetSourceWithNoneLeavesNoSource)
{
    PELKScreen::Open("t", 3, 2, 32, 0);
    std::uint32_t pixels[6] = {};
    PELKScreen::SetSource(pixels);
    // Passing null detaches the earlier source rather than being ignored, and the 0 returned says
    // that no source is attached. CurrentFrame then falls back to the screen's own frame.
    EXPECT_EQ(PELKScreen::SetSource(nullptr), 0);
    EXPECT_EQ(PELKScreen::source, nullptr);
    EXPECT_EQ(PELKScreen::CurrentFrame(), PELKScreen::frame);
}

TEST_F(ScreenTest, PixelOperationsWorkOnTheCurrentFrame)
{
    PELKScreen::Open("t", 5, 4, 32, 0);
    PELKScreen::Erase();
    PELKScreen::PutPixel(3, 2, 0x123456);
    // Pixels lie row by row from the top, at y * width + x: (3, 2) on a screen 5 wide is 2 * 5 + 3
    // = 13.
    EXPECT_EQ(PELKScreen::frame[2 * 5 + 3], 0x123456u);
    EXPECT_EQ(PELKScreen::GetPixel(3, 2), 0x123456u);

    std::vector<std::uint32_t> source(20, 7);
    PELKScreen::SetSource(source.data());
    // Drawing goes straight into the caller's array, not a copy, so that array must outlive its
    // use as the source. (4, 3) is element 3 * 5 + 4 = 19, the last one.
    PELKScreen::PutPixel(4, 3, 9);
    EXPECT_EQ(source[19], 9u);
    EXPECT_EQ(PELKScreen::GetPixel(0, 0), 7u);
    PELKScreen::Clear(0xFFFFFF);
    EXPECT_EQ(source, std::vector<std::uint32_t>(20, 0xFFFFFF));
    PELKScreen::Erase();
    EXPECT_EQ(source, std::vector<std::uint32_t>(20, 0));
    // The own frame still holds the pixel drawn before the source was attached, so neither Clear
    // nor Erase reached past the source.
    EXPECT_EQ(PELKScreen::frame[2 * 5 + 3], 0x123456u);
}

TEST_F(ScreenTest, CaptureWritesNumberedFilesBeforeShowing)
{
    ScratchDir scratch("screen-capture");
    PELKScreen::Open("t", 3, 2, 32, 1);
    // The one value with distinct bytes stands at index 3, the first pixel of the bottom row,
    // because the file stores rows from the bottom up and so begins with it.
    const std::vector<std::uint32_t> first = {1, 2, 3, 0x00A0B0C0, 5, 6};
    std::vector<std::uint32_t> pixels = first;
    PELKScreen::SetSource(pixels.data());
    EXPECT_EQ(PELKScreen::Present(), 0);
    // Assigning the same number of elements reuses the vector's storage, so the pointer given to
    // SetSource stays valid.
    pixels.assign(6, 0x00FF8040);
    EXPECT_EQ(PELKScreen::Present(), 0);
    EXPECT_EQ(PELKScreen::captureCount, 2);
    EXPECT_EQ(memory::FramesShown(), 2);

    const auto bytes = FileBytes("i0.tga");
    ASSERT_EQ(bytes.size(), 18u + 6 * 4);
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 32, 0};
    EXPECT_TRUE(std::equal(header, header + 18, bytes.begin()));
    // The first pixel in the file is the frame's bottom-left one, low byte first.
    EXPECT_EQ(bytes[18], 0xC0);
    EXPECT_EQ(bytes[19], 0xB0);
    EXPECT_EQ(bytes[20], 0xA0);
    EXPECT_EQ(bytes[21], 0x00);

    // The vector now holds the second frame, so the first is compared with the copy kept at the
    // start. Reading back through PELKBuffer also checks that the rows return to top-down order.
    const std::pair<const char*, std::vector<std::uint32_t>> captures[] = {{"i0.tga", first}, {"i1.tga", pixels}};
    for (const auto& [name, expected] : captures) {
        PELKBuffer readBack;
        readBack.LoadTGA(name);
        ASSERT_EQ(readBack.width, 3) << name;
        ASSERT_EQ(readBack.height, 2) << name;
        EXPECT_EQ(std::vector<std::uint32_t>(readBack.pixels, readBack.pixels + 6), expected) << name;
    }
}

TEST_F(ScreenTest, PngCaptureReadsBackAsTheFrame)
{
    ScratchDir scratch("screen-capture-png");
    // The format is chosen before Open, and the first file being a PNG shows that Open keeps the
    // choice.
    EXPECT_EQ(PELKScreen::SetCaptureFormat(PELKScreen::CAPTURE_PNG), PELKScreen::CAPTURE_PNG);
    EXPECT_EQ(PELKScreen::SetCaptureFormat(7), PELKScreen::CAPTURE_PNG); // not a format: nothing changes
    PELKScreen::Open("t", 3, 2, 32, 1);
    std::vector<std::uint32_t> pixels = {1, 2, 3, 0x00A0B0C0, 5, 6};
    PELKScreen::SetSource(pixels.data());
    EXPECT_EQ(PELKScreen::Present(), 0);
    // Changing the format between frames changes the extension but not the numbering, so the next
    // file is i1.tga. It also leaves the format at TGA for the tests that follow.
    EXPECT_EQ(PELKScreen::SetCaptureFormat(PELKScreen::CAPTURE_TGA), PELKScreen::CAPTURE_TGA);
    EXPECT_EQ(PELKScreen::Present(), 0);

    PELKBuffer readBack;
    ASSERT_EQ(readBack.LoadImageWithStatus("i0.png"), ImageStatus::Decoded);
    EXPECT_EQ(std::vector<std::uint32_t>(readBack.pixels, readBack.pixels + 6), pixels);
    EXPECT_TRUE(std::filesystem::exists("i1.tga"));
    EXPECT_FALSE(std::filesystem::exists("i0.tga"));
}

TEST_F(ScreenTest, FullSizeCaptureIsTheHeaderAndFourBytesAPixel)
{
    ScratchDir scratch("screen-capture-size");
    PELKScreen::Open("t", 400, 300, 32, 1);
    PELKScreen::Clear(0x102030);
    PELKScreen::Present();
    // 400 x 300 pixels of four bytes make 480000, and the header adds 18.
    EXPECT_EQ(std::filesystem::file_size("i0.tga"), 18u + 400u * 300u * 4u);
}

TEST_F(ScreenTest, UnwritableCaptureStillShowsTheFrame)
{
    ScratchDir scratch("screen-capture-blocked");
    std::filesystem::create_directory("i0.tga"); // the capture cannot be created
    PELKScreen::Open("t", 2, 2, 32, 1);
    PELKScreen::Clear(0x445566);
    EXPECT_EQ(PELKScreen::Present(), 0);
    EXPECT_EQ(memory::FramesShown(), 1);
    EXPECT_EQ(memory::LastFrame(), std::vector<std::uint32_t>(4, 0x445566));
    // The failed capture still used up number 0, so this one goes to i1 instead of meeting the
    // same obstacle again.
    EXPECT_EQ(PELKScreen::Present(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file("i1.tga"));
    EXPECT_EQ(PELKScreen::CaptureFailures(), 1);
}

// A capture onto a full disk leaves no file, is counted, and its frame is
// shown; the next capture with room is whole. Open starts the count afresh.
TEST_F(ScreenTest, CapturesOntoAFullDiskAreCountedAndLeaveNoFile)
{
    ScratchDir scratch("screen-capture-full");
    PELKScreen::Open("t", 200, 200, 32, 1);
    PELKScreen::Clear(0x445566);
    {
        // A whole capture needs 18 + 200 * 200 * 4 = 160018 bytes, so writing starts and then
        // fails at 65536. The inner block ends the limit before the capture that has to succeed.
        FileSizeLimit full(65536);
        EXPECT_EQ(PELKScreen::Present(), 0);
        EXPECT_EQ(PELKScreen::Present(), 0);
    }
    EXPECT_EQ(PELKScreen::CaptureFailures(), 2);
    EXPECT_EQ(memory::FramesShown(), 2);
    EXPECT_EQ(memory::LastFrame(), std::vector<std::uint32_t>(200 * 200, 0x445566));
    // An empty folder shows that the part already written was removed, not left as a cut-off
    // picture.
    EXPECT_TRUE(std::filesystem::is_empty("."));

    EXPECT_EQ(PELKScreen::Present(), 0);
    EXPECT_EQ(PELKScreen::CaptureFailures(), 2);
    EXPECT_EQ(std::filesystem::file_size("i2.tga"), 18u + 200u * 200u * 4u);
    PELKScreen::Close();
    // The failure count outlives Close, so a program can report it after its screen is gone.
    EXPECT_EQ(PELKScreen::CaptureFailures(), 2);
    PELKScreen::Open("t", 2, 2, 32, 1);
    EXPECT_EQ(PELKScreen::CaptureFailures(), 0);
}

// The capture folder, with or without a closing slash; none or "" is the
// working directory. Opaque captures differ from the plain ones only in the
// alpha byte of each pixel and the header's alpha bits.
TEST_F(ScreenTest, CapturesGoToTheChosenFolderPlainOrOpaque)
{
    ScratchDir scratch("screen-capture-folder");
    std::filesystem::create_directories("caps/deep");
    PELKScreen::Open("t", 2, 1, 32, 1);
    const std::uint32_t pixels[2] = {0x00A0B0C0, 0x00010203};
    // SetSource takes a pointer that may be drawn through, hence the cast. The array is const, so
    // no pixel call may be made while it is attached.
    PELKScreen::SetSource(const_cast<std::uint32_t*>(pixels));
    const struct {
        const char* folder;
        int opaque;
        const char* expected;
    } cases[] = {
        {"caps", 0, "caps/i0.tga"},
        {"caps/deep/", 1, "caps/deep/i1.tga"},
        {"", 0, "i2.tga"},
        {nullptr, 1, "i3.tga"},
    };
    // Folder and opacity change while the screen is open and take effect at the next Present. The
    // number runs on across folders, from i0 to i3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        PELKScreen::SetCaptureFolder(c.folder);
        PELKScreen::SetOpaqueCaptures(c.opaque);
        PELKScreen::Present();
        const auto bytes = FileBytes(c.expected);
        ASSERT_EQ(bytes.size(), 18u + 8u);
        EXPECT_EQ(bytes[17], c.opaque ? 8 : 0);
        // The pixel 0x00A0B0C0 is stored low byte first as C0 B0 A0, followed by the alpha byte
        // that the opaque setting turns from 0 into FF.
        const std::vector<unsigned char> first(bytes.begin() + 18, bytes.begin() + 22);
        EXPECT_EQ(first,
                  (std::vector<unsigned char>{0xC0, 0xB0, 0xA0, static_cast<unsigned char>(c.opaque ? 0xFF : 0)}));
        PELKBuffer readBack;
        readBack.LoadTGA(c.expected);
        // The same values come back from both kinds of file: loading an opaque capture gives a
        // high byte of 0 again.
        EXPECT_EQ(std::vector<std::uint32_t>(readBack.pixels, readBack.pixels + 2),
                  std::vector<std::uint32_t>(pixels, pixels + 2));
    }
    EXPECT_EQ(PELKScreen::CaptureFailures(), 0);
    // A folder that does not exist is not created; the capture fails at Present and is counted
    // there.
    PELKScreen::SetCaptureFolder("no such folder");
    PELKScreen::Present();
    EXPECT_EQ(PELKScreen::CaptureFailures(), 1);
    PELKScreen::SetCaptureFolder(nullptr);
    PELKScreen::SetOpaqueCaptures(0);
}

TEST_F(ScreenTest, DisplayOpenTellsWhetherFramesReachADisplay)
{
    EXPECT_EQ(PELKScreen::DisplayOpen(), 0);
    PELKScreen::Open("t", 2, 2, 32, 0);
    EXPECT_EQ(PELKScreen::DisplayOpen(), 1);
    PELKScreen::Close();
    EXPECT_EQ(PELKScreen::DisplayOpen(), 0);
    memory::FailNextOpen();
    // Open reports 1 although the device failed, so DisplayOpen is the call that tells a program
    // whether its frames can be seen.
    EXPECT_EQ(PELKScreen::Open("t", 2, 2, 32, 0), 1);
    EXPECT_EQ(PELKScreen::DisplayOpen(), 0);
}

// Every call before Open, and after Close, touches no pixel, writes no file
// and crashes nothing. Presenting shows nothing and returns 1, as on a
// display that never opened; a source and a frame rate are taken (and Open
// resets them).
TEST_F(ScreenTest, CallsWhileClosedTouchNoPixel)
{
    std::uint32_t outside[4] = {7, 7, 7, 7};
    // Each row names a call, the result it must give and how often it may read the frame clock.
    // The setters without a result hand back the field they set: SetFrameRate stores 33 and reads
    // the clock once, while SetSleepPacing is not taken and stays 0.
    const struct {
        const char* name;
        std::function<int()> call; // the result, where the call has one
        int result;
        int clockReads = 0;
    } cases[] = {
        {"PutPixel",
         [] {
             PELKScreen::PutPixel(1, 1, 5);
             return 0;
         },
         0},
        {"GetPixel", [] { return static_cast<int>(PELKScreen::GetPixel(1, 1)); }, 0},
        {"Clear",
         [] {
             PELKScreen::Clear(5);
             return 0;
         },
         0},
        {"Erase",
         [] {
             PELKScreen::Erase();
             return 0;
         },
         0},
        {"SetSource", [&outside] { return PELKScreen::SetSource(outside); }, 1},
        {"SetSource with none", [] { return PELKScreen::SetSource(nullptr); }, 0},
        {"DetachSource", [] { return PELKScreen::DetachSource(); }, 0},
        {"Present", [] { return PELKScreen::Present(); }, 1},
        {"Present with a source",
         [&outside] {
             PELKScreen::SetSource(outside);
             return PELKScreen::Present();
         },
         1},
        {"PresentPixels", [&outside] { return PELKScreen::PresentPixels(outside); }, 1},
        {"PresentPixels with none", [] { return PELKScreen::PresentPixels(nullptr); }, 1},
        {"SetFrameRate",
         [] {
             PELKScreen::SetFrameRate(30);
             return static_cast<int>(PELKScreen::frameInterval);
         },
         33, 1},
        {"SetSleepPacing",
         [] {
             PELKScreen::SetSleepPacing(1);
             return PELKScreen::sleepPacing;
         },
         0},
        {"WaitFrame",
         [] {
             PELKScreen::WaitFrame();
             return 0;
         },
         0},
        {"DisplayOpen", [] { return PELKScreen::DisplayOpen(); }, 0},
        {"Close", [] { return PELKScreen::Close(); }, 0},
    };
    for (const bool opened : {false, true}) {
        if (opened) {
            // Capture is switched on here so that a capture flag surviving Close would show up as
            // a file in the scratch folder.
            PELKScreen::Open("t", 2, 2, 32, 1);
            PELKScreen::Close();
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (opened ? " after Close" : " before Open"));
            ScratchDir scratch("screen-closed");
            FakeFrameClock clock;
            EXPECT_EQ(c.call(), c.result);
            EXPECT_EQ(FakeFrameClock::Reads(), c.clockReads);
            EXPECT_TRUE(std::filesystem::is_empty("."));
            // Undoes what a row may have left behind. A source or a rate of 30 carried into the
            // next row would change its result or add clock readings.
            PELKScreen::DetachSource();
            PELKScreen::SetFrameRate(0);
        }
    }
    EXPECT_EQ(memory::FramesShown(), 0);
    EXPECT_EQ(std::vector<std::uint32_t>(outside, outside + 4), std::vector<std::uint32_t>(4, 7));
}

// Presenting with no screen open still lets the device process what is
// pending: a key posted before Open, or after Close, reaches the next Poll.
TEST_F(ScreenTest, PresentingWhileClosedProcessesPendingInput)
{
    PELKInput input;
    struct : iKeyboardReceiver {
        std::vector<int> downs;
        void OnKeyDown(int key) override { downs.push_back(key); }
    } receiver;
    input.keyboard->AddReceiver(&receiver, "R");
    std::uint32_t pixels[4] = {};
    const struct {
        const char* name;
        std::function<int()> present;
    } presentations[] = {
        {"Present", [] { return PELKScreen::Present(); }},
        {"PresentPixels", [&pixels] { return PELKScreen::PresentPixels(pixels); }},
    };
    for (const bool opened : {false, true}) {
        if (opened) {
            PELKScreen::Open("t", 2, 2, 32, 0);
            PELKScreen::Close();
        }
        for (const auto& p : presentations) {
            SCOPED_TRACE(std::string(p.name) + (opened ? " after Close" : " before Open"));
            receiver.downs.clear();
            // The release is posted along with the press, so the key is not left held and the next
            // round's press is a new one. The keys wait in the device until a presentation
            // processes them, and Poll then passes them to the receiver.
            memory::PostKey(65, true);
            memory::PostKey(65, false);
            EXPECT_EQ(p.present(), 1);
            input.Poll();
            EXPECT_EQ(receiver.downs, std::vector<int>{65});
        }
    }
    EXPECT_EQ(memory::FramesShown(), 0);
}

// A frame rate set before Open paces the presentations made before it, and
// Open turns pacing off again.
TEST_F(ScreenTest, AFrameRateSetBeforeOpenPacesUntilOpen)
{
    FakeFrameClock clock(1000);
    PELKScreen::SetFrameRate(30); // reads 1000
    EXPECT_EQ(PELKScreen::frameInterval, 33u);
    EXPECT_EQ(PELKScreen::Present(), 1);
    EXPECT_EQ(FakeFrameClock::Now(), 1034u) << "released at 1033, the first reading 33 ms on";
    ASSERT_EQ(PELKScreen::Open("t", 2, 2, 32, 0), 1);
    EXPECT_EQ(PELKScreen::frameInterval, 0u);
}

// A close request with a handler set ends nothing: the device closes, the
// handler runs, and the program goes on.
TEST_F(ScreenTest, ACloseHandlerSeesTheCloseRequest)
{
    PELKScreen::Open("t", 2, 2, 32, 0);
    int requests = 0;
    // DisplayOpen still answers 1 inside the handler. The handler closes the screen while Present
    // is running, so Present must cope with the screen going away beneath it; the frame it was
    // called for is not shown.
    memory::OnClose([&requests] {
        ++requests;
        EXPECT_EQ(PELKScreen::DisplayOpen(), 1);
        PELKScreen::Close();
    });
    memory::PostClose();
    PELKScreen::Present();
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(memory::IsOpen());
    EXPECT_EQ(PELKScreen::DisplayOpen(), 0);
    EXPECT_EQ(memory::FramesShown(), 0);
}

// The frame's length runs from release to release, on the frame clock, by
// both presenting calls, paced or not; Open starts the count afresh.
TEST_F(ScreenTest, FrameSecondsIsTheLastFramesLength)
{
    // With a step of 0 the clock moves only when set, so the lengths are exact: 1040 - 1000 is
    // 0.040 s and 1057 - 1040 is 0.017 s. The first frame has no release before it and counts as
    // 0.
    FakeFrameClock clock(1000, 0);
    PELKScreen::Open("t", 1, 1, 32, 0);
    EXPECT_EQ(PELKScreen::FrameCount(), 0);
    const std::uint32_t pixel = 0;
    const struct {
        std::uint32_t now;
        bool pixels; // PresentPixels rather than Present
        double seconds;
    } steps[] = {{1000, false, 0.0}, {1040, false, 0.040}, {1057, true, 0.017}, {1057, false, 0.0}};
    for (const auto& step : steps) {
        FakeFrameClock::Set(step.now);
        step.pixels ? PELKScreen::PresentPixels(&pixel) : PELKScreen::Present();
        EXPECT_DOUBLE_EQ(PELKScreen::FrameSeconds(), step.seconds) << step.now;
    }
    EXPECT_EQ(PELKScreen::FrameCount(), 4);

    // From here this second clock supplies the time. The frame is measured between releases, 2066
    // - 2033 = 33 ms, and the frame count runs on from 4 to 6.
    FakeFrameClock paced(2000, 1);
    PELKScreen::SetFrameRate(30); // reads 2000
    PELKScreen::Present();        // released at 2033
    PELKScreen::Present();        // released at 2066
    EXPECT_DOUBLE_EQ(PELKScreen::FrameSeconds(), 0.033);
    EXPECT_EQ(PELKScreen::FrameCount(), 6);

    PELKScreen::Close();
    PELKScreen::Open("t", 1, 1, 32, 0);
    EXPECT_EQ(PELKScreen::FrameCount(), 0);
    EXPECT_EQ(PELKScreen::FrameSeconds(), 0.0);
}

TEST_F(ScreenTest, FailedDeviceLeavesTheScreenOpenAndPresentingHarmless)
{
    memory::FailNextOpen();
    EXPECT_EQ(PELKScreen::Open("t", 4, 4, 32, 0), 1);
    EXPECT_NE(PELKScreen::instance, nullptr);
    EXPECT_FALSE(memory::IsOpen());
    // The screen's own frame exists without a display, so drawing still works and only the showing
    // is missing.
    PELKScreen::Clear(1);
    EXPECT_EQ(PELKScreen::Present(), 1);
    EXPECT_EQ(memory::FramesShown(), 0);
}

TEST_F(ScreenTest, PresentPixelsShowsTheGivenArrayWithoutCapture)
{
    ScratchDir scratch("screen-present-pixels");
    PELKScreen::Open("t", 2, 1, 32, 1);
    const std::uint32_t pixels[2] = {5, 6};
    // The screen was opened with capture on, yet PresentPixels writes no file and leaves the
    // capture number where it was.
    EXPECT_EQ(PELKScreen::PresentPixels(pixels), 1);
    EXPECT_EQ(memory::LastFrame(), (std::vector<std::uint32_t>{5, 6}));
    EXPECT_EQ(PELKScreen::captureCount, 0);
    EXPECT_FALSE(std::filesystem::exists("i0.tga"));
}

// A frame the device could not write: PresentPixels says so, Present (which
// reports captures) does not.
TEST_F(ScreenTest, AFrameTheDeviceCouldNotLockIsReportedByPresentPixels)
{
    PELKScreen::Open("t", 2, 1, 32, 0);
    const std::uint32_t pixels[2] = {5, 6};
    memory::FailNextLock();
    EXPECT_EQ(PELKScreen::PresentPixels(pixels), 0);
    EXPECT_EQ(PELKScreen::PresentPixels(pixels), 1);
    // The failure lasts for one lock, so it has to be asked for again. Of the three presentations,
    // the middle one alone reaches the display.
    memory::FailNextLock();
    EXPECT_EQ(PELKScreen::Present(), 1);
    EXPECT_EQ(memory::FramesShown(), 1);
}

TEST_F(ScreenTest, InactiveDisplayShowsNothingUntilReactivated)
{
    PELKScreen::Open("t", 1, 1, 32, 0);
    PELKScreen::Clear(1);
    // The change is processed inside the next Present, before its frame would be shown, so that
    // very frame is already held back. It is dropped, not kept for later: after reactivation the
    // count is 1, not 2.
    memory::PostActivation(false);
    PELKScreen::Present();
    EXPECT_EQ(memory::FramesShown(), 0);
    memory::PostActivation(true);
    PELKScreen::Present();
    EXPECT_EQ(memory::FramesShown(), 1);
}

// The mode switches both ways while a display is open, and a display that
// never opened switches nothing.
TEST_F(ScreenTest, FullScreenSwitchesOnlyAnOpenDisplay)
{
    EXPECT_EQ(PELKScreen::SetFullScreen(0), 0);
    ASSERT_EQ(PELKScreen::Open("t", 4, 3, 32, 0), 1);
    EXPECT_TRUE(memory::IsFullScreen());
    EXPECT_EQ(PELKScreen::SetFullScreen(0), 1);
    EXPECT_FALSE(memory::IsFullScreen());
    // Any non-zero value asks for full screen, and the result is 1 for a switch made, not the
    // value passed.
    EXPECT_EQ(PELKScreen::SetFullScreen(5), 1);
    EXPECT_TRUE(memory::IsFullScreen());
    PELKScreen::Close();
    EXPECT_EQ(PELKScreen::SetFullScreen(0), 0);

    memory::FailNextOpen();
    ASSERT_EQ(PELKScreen::Open("t", 4, 3, 32, 0), 1);
    // With the device failed there is nothing to switch: the result is 0 and the device's mode
    // stays as it was.
    EXPECT_EQ(PELKScreen::SetFullScreen(0), 0);
    EXPECT_TRUE(memory::IsFullScreen());
}

} // namespace
