// The DirectDraw device against the scripted ddraw.dll of fake_ddraw.h: the
// opening steps and their fallbacks, the frame's way into the back buffer,
// the window procedure and the closing.
#include "platform/windows/system_windows.h"
#include <ddraw.h>

#include "fake_ddraw.h"

#include "display/row_converters.h"
#include "display/screen.h"
#include "input/input_layer.h"
#include "port/port.h"
#include "support/show_frame_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

constexpr const char* TITLE = "pelk device test";
// The mode lines below spell these sizes out as 8 and 5, so they must change together.
constexpr int WIDTH = 8;
constexpr int HEIGHT = 5;

// Each line of the log becomes one call. A final newline adds no empty entry, and an empty log
// gives an empty list.
Calls Split(const std::string& text)
{
    Calls calls;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        calls.push_back(line);
    }
    return calls;
}

Calls Logged()
{
    return Split(FakeDirectDrawLog());
}

// Takes the first list by value, so the shared constants passed in stay as they are.
Calls Join(Calls first, const Calls& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::string CreateSurface(unsigned flags, unsigned backBuffers, unsigned caps)
{
    char line[128];
    // The structure holds a pointer, so its size differs between 32-bit and 64-bit builds and is
    // computed here.
    std::snprintf(line, sizeof line, "CreateSurface size=%u flags=0x%x backBuffers=%u caps=0x%x",
                  static_cast<unsigned>(sizeof(DDSURFACEDESC)), flags, backBuffers, caps);
    return line;
}

std::string LockBackBuffer()
{
    // The size is computed for the same reason as in CreateSurface. Flag 0x1 asks the lock to wait
    // while the surface is busy.
    return "Lock back buffer size=" + std::to_string(sizeof(DDSURFACEDESC)) + " flags=0x1 whole";
}

const std::string CREATE = "DirectDrawCreate the default display";
// 0x11 combines full screen and exclusive; the 0x8 used when the display is given back is the
// normal level.
const std::string EXCLUSIVE = "SetCooperativeLevel 0x11 window";
const std::string MODE_32 = "SetDisplayMode 8 5 32";
const std::string MODE_24 = "SetDisplayMode 8 5 24";
const std::string MODE_16 = "SetDisplayMode 8 5 16";
const std::string TWO_BACK_BUFFERS = CreateSurface(0x21, 2, 0x4218);
const std::string ONE_BACK_BUFFER = CreateSurface(0x21, 1, 0x4218);
// The last resort asks for a primary surface alone: the back buffer count leaves the flags and the
// flipping and complex bits, 0x18, leave the caps.
const std::string LONE_SURFACE = CreateSurface(0x1, 0, 0x4200);
const std::string BACK_BUFFER = "GetAttachedSurface primary caps=0x4";
const std::string PIXEL_FORMAT = "GetPixelFormat primary size=32";
// The full sequence of one shown frame. Other tests rely on the flip being its last entry, to
// count frames and to place the wait for the blank.
const Calls SHOW = {"Restore primary", LockBackBuffer(), "Unlock back buffer locked memory",
                    "Flip primary flags=0x1 to the next"};
const Calls RELEASE_PRIMARY = {"Release primary"};
// The order is part of the expectation: the mode is restored and the cooperative level lowered
// while the DirectDraw object still exists, and its release comes last.
const Calls GIVE_BACK_DISPLAY = {"RestoreDisplayMode", "SetCooperativeLevel 0x8 window", "Release DirectDraw"};

class DeviceTest : public ::testing::Test {
protected:
    // Runs after every test, including those that closed the display themselves or failed to open
    // it. It demands that no fake object and no window remain.
    void TearDown() override
    {
        CloseDisplay();
        EXPECT_EQ(FakeDirectDrawLiveObjects(), 0);
        EXPECT_EQ(Window(), nullptr) << "the window outlived CloseDisplay";
    }

    int Open()
    {
        // The script is handed over before the display opens, so a test sets the fields that shape
        // the opening before it calls this.
        FakeDirectDrawReset(&script);
        return OpenDisplay(TITLE, WIDTH, HEIGHT);
    }

    // Searches the desktop by class and window name. A null result tells that the window has been
    // destroyed.
    static HWND Window() { return FindWindowA(TITLE, TITLE); }

    // Reaches the window procedure in the next ShowFrame's message processing.
    static void PostActivation(bool active) { PostMessageA(Window(), WM_ACTIVATEAPP, active, 0); }

    // The calls made since the mark, and a new mark.
    Calls CallsSinceMark()
    {
        const Calls all = Logged();
        const Calls recent(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
        mark = all.size();
        return recent;
    }

    FakeDirectDrawScript script;
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(WIDTH * HEIGHT, 0x00123456);
    // Number of log lines already handed out. It starts at 0, so the first CallsSinceMark also
    // returns the calls of the opening.
    std::size_t mark = 0;
};

// ---- opening

TEST_F(DeviceTest, OpensModeAndBuffersBeforeThePixelFormatWithAnInvisiblePopupNamedByTheTitle)
{
    ASSERT_EQ(Open(), 1);
    EXPECT_EQ(Logged(), (Calls{CREATE, EXCLUSIVE, MODE_32, TWO_BACK_BUFFERS, BACK_BUFFER, PIXEL_FORMAT}));

    const HWND window = Window();
    ASSERT_NE(window, nullptr) << "class name and window name are both the title";
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_POPUP);
    EXPECT_FALSE(IsWindowVisible(window));
    RECT area{};
    GetWindowRect(window, &area);
    EXPECT_EQ(area.right - area.left, 0);
    EXPECT_EQ(area.bottom - area.top, 0);
}

// One way the opening can go: a change to the script, the result of OpenDisplay, and the calls
// expected while opening and while closing. The change is a plain function pointer, so its lambdas
// cannot capture anything.
struct OpeningCase {
    const char* name;
    void (*change)(FakeDirectDrawScript&);
    int result;
    Calls opening;
    Calls closing;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// case.
void PrintTo(const OpeningCase& opening, std::ostream* out)
{
    *out << opening.name;
}

class OpeningFallbackTest : public DeviceTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningFallbackTest, TriesTheFallbacksInOrderAndClosesWhatWasMade)
{
    GetParam().change(script);
    EXPECT_EQ(Open(), GetParam().result);
    // A refused opening stops at the failing step and gives nothing back by itself: the lists for
    // result 0 contain no releases. Those appear after CloseDisplay, which the caller needs after
    // a failure too.
    EXPECT_EQ(CallsSinceMark(), GetParam().opening);
    CloseDisplay();
    EXPECT_EQ(CallsSinceMark(), GetParam().closing);
    EXPECT_EQ(Window(), nullptr);
}

// Expected wherever a primary surface was made, even a lone one whose back buffer lookup then
// fails. Without a primary only the display is given back, and when DirectDrawCreate itself fails
// there is nothing to undo and the closing list is empty.
const Calls CLOSE_ALL = Join(RELEASE_PRIMARY, GIVE_BACK_DISPLAY);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Device, OpeningFallbackTest,
    ::testing::Values(
        OpeningCase{"everything_accepted", [](FakeDirectDrawScript&) {}, 1,
                    {CREATE, EXCLUSIVE, MODE_32, TWO_BACK_BUFFERS, BACK_BUFFER, PIXEL_FORMAT}, CLOSE_ALL},
        OpeningCase{"depth_24", [](FakeDirectDrawScript& s) { s.acceptedDepths = FAKE_DEPTH_24; s.bitCount = 24; },
                    1, {CREATE, EXCLUSIVE, MODE_32, MODE_24, TWO_BACK_BUFFERS, BACK_BUFFER, PIXEL_FORMAT},
                    CLOSE_ALL},
        OpeningCase{"depth_16",
                    [](FakeDirectDrawScript& s) {
                        // Only 16 bits are accepted, so the attempts at 32 and 24 come first in
                        // the log. The masks give five bits to red, six to green and five to blue.
                        s.acceptedDepths = FAKE_DEPTH_16;
                        s.bitCount = 16;
                        s.redMask = 0xF800;
                        s.greenMask = 0x07E0;
                        s.blueMask = 0x001F;
                    },
                    1, {CREATE, EXCLUSIVE, MODE_32, MODE_24, MODE_16, TWO_BACK_BUFFERS, BACK_BUFFER, PIXEL_FORMAT},
                    CLOSE_ALL},
        OpeningCase{"no_depth", [](FakeDirectDrawScript& s) { s.acceptedDepths = 0; }, 0,
                    {CREATE, EXCLUSIVE, MODE_32, MODE_24, MODE_16}, GIVE_BACK_DISPLAY},
        OpeningCase{"one_back_buffer", [](FakeDirectDrawScript& s) { s.maxBackBuffers = 1; }, 1,
                    {CREATE, EXCLUSIVE, MODE_32, TWO_BACK_BUFFERS, ONE_BACK_BUFFER, BACK_BUFFER, PIXEL_FORMAT},
                    CLOSE_ALL},
        OpeningCase{"lone_surface_has_no_back_buffer", [](FakeDirectDrawScript& s) { s.maxBackBuffers = 0; }, 0,
                    {CREATE, EXCLUSIVE, MODE_32, TWO_BACK_BUFFERS, ONE_BACK_BUFFER, LONE_SURFACE, BACK_BUFFER},
                    CLOSE_ALL},
        OpeningCase{"no_primary", [](FakeDirectDrawScript& s) { s.maxBackBuffers = -1; }, 0,
                    {CREATE, EXCLUSIVE, MODE_32, TWO_BACK_BUFFERS, ONE_BACK_BUFFER, LONE_SURFACE},
                    GIVE_BACK_DISPLAY},
        OpeningCase{"pixel_format_fails", [](FakeDirectDrawScript& s) { s.pixelFormatFails = true; }, 0,
                    {CREATE, EXCLUSIVE, MODE_32, TWO_BACK_BUFFERS, BACK_BUFFER, PIXEL_FORMAT}, CLOSE_ALL},
        OpeningCase{"not_rgb", [](FakeDirectDrawScript& s) { s.formatFlags = 0x20; /* palette indexed */ }, 0,
                    {CREATE, EXCLUSIVE, MODE_32, TWO_BACK_BUFFERS, BACK_BUFFER, PIXEL_FORMAT}, CLOSE_ALL},
        OpeningCase{"masks_without_converter",
                    [](FakeDirectDrawScript& s) {
                        // Ten bits for each channel. No row converter matches these masks, so the
                        // opening fails although the surfaces exist, and the primary still has to
                        // be released.
                        s.redMask = 0x3FF00000;
                        s.greenMask = 0x000FFC00;
                        s.blueMask = 0x000003FF;
                    },
                    0, {CREATE, EXCLUSIVE, MODE_32, TWO_BACK_BUFFERS, BACK_BUFFER, PIXEL_FORMAT}, CLOSE_ALL},
        OpeningCase{"cooperation_refused", [](FakeDirectDrawScript& s) { s.cooperativeLevelFails = true; }, 0,
                    {CREATE, EXCLUSIVE}, GIVE_BACK_DISPLAY},
        OpeningCase{"no_directdraw", [](FakeDirectDrawScript& s) { s.createFails = true; }, 0, {CREATE}, {}}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(DeviceTest, ClosingWhatIsClosedDoesNothing)
{
    // The fake is reset without an opening, so the first CloseDisplay runs with nothing made.
    FakeDirectDrawReset(&script);
    CloseDisplay();
    EXPECT_EQ(Logged(), Calls{});
    ASSERT_EQ(Open(), 1);
    CloseDisplay();
    // The result is dropped on purpose: the call moves the mark past the first closing, so the
    // second one is judged alone.
    CallsSinceMark();
    CloseDisplay();
    EXPECT_EQ(CallsSinceMark(), Calls{});
}

// The screen saver is the user's: it is switched back on only when the
// opening switched it off.
TEST_F(DeviceTest, ScreenSaverIsOffFromASuccessfulOpeningUntilTheClosing)
{
    // The setting belongs to the whole desktop and not to this process, so it is read here and put
    // back at the end.
    BOOL userSetting = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &userSetting, 0);
    auto screenSaverActive = [] {
        BOOL active = FALSE;
        SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
        return active != FALSE;
    };

    // The final 0 keeps the change out of the user's stored profile.
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);
    ASSERT_EQ(Open(), 1);
    EXPECT_FALSE(screenSaverActive());
    CloseDisplay();
    EXPECT_TRUE(screenSaverActive());

    // Now the screen saver was already off and the opening fails. Closing must not turn on what
    // the opening did not turn off.
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    script.acceptedDepths = 0;
    ASSERT_EQ(Open(), 0);
    CloseDisplay();
    EXPECT_FALSE(screenSaverActive());

    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, userSetting, nullptr, 0);
}

// ---- showing frames

TEST_F(DeviceTest, AReopenedDisplayWaitsForItsOwnActivation)
{
    ASSERT_EQ(Open(), 1);
    PostActivation(true);
    ASSERT_EQ(ShowFrame(frame.data()), 1);
    CloseDisplay();
    ASSERT_EQ(Open(), 1);
    CallsSinceMark();
    // The activation of the first display must not carry over. Nothing is drawn, yet the result is
    // 1: an inactive window is not a failure.
    EXPECT_EQ(ShowFrame(frame.data()), 1);
    EXPECT_EQ(CallsSinceMark(), Calls{});
}

TEST_F(DeviceTest, FramesAreShownOnlyWhileTheApplicationIsActive)
{
    ASSERT_EQ(Open(), 1);
    CallsSinceMark();
    EXPECT_EQ(ShowFrame(frame.data()), 1);
    EXPECT_EQ(CallsSinceMark(), Calls{}) << "inactive until the first activation report";

    PostActivation(true);
    EXPECT_EQ(ShowFrame(frame.data()), 1);
    EXPECT_EQ(CallsSinceMark(), SHOW) << "the activation is processed before the frame";

    // The message is handled at the start of the next ShowFrame, so that very frame is already
    // left out.
    PostActivation(false);
    EXPECT_EQ(ShowFrame(frame.data()), 1);
    EXPECT_EQ(CallsSinceMark(), Calls{});

    PostActivation(true);
    EXPECT_EQ(ShowFrame(frame.data()), 1);
    EXPECT_EQ(CallsSinceMark(), SHOW);
}

// A deactivated window gets no more releases: what the input layer holds is let go.
TEST_F(DeviceTest, DeactivationReleasesHeldKeysAndButtons)
{
    PELKInput input;
    ASSERT_EQ(Open(), 1);
    PostActivation(true);
    ASSERT_EQ(ShowFrame(frame.data()), 1);
    input.keyboard->RecordKeyDown(16);
    input.mouse->RecordButtonDown(0);
    // A repeated activation serves as the control: it must leave held keys and buttons alone, so
    // the releases further down can be put down to the deactivation.
    PostActivation(true);
    ASSERT_EQ(ShowFrame(frame.data()), 1);
    EXPECT_TRUE(input.keyboard->IsDown(16));
    EXPECT_TRUE(input.mouse->IsDown(0));

    PostActivation(false);
    ASSERT_EQ(ShowFrame(frame.data()), 1);
    EXPECT_FALSE(input.keyboard->IsDown(16));
    EXPECT_FALSE(input.mouse->IsDown(0));
}

TEST_F(DeviceTest, WithoutAnOpenDisplayFramesOnlyPumpTheMessages)
{
    script.acceptedDepths = 0;
    // The window outlives the failed opening until CloseDisplay, so it can still receive the
    // message posted next.
    ASSERT_EQ(Open(), 0);
    PostActivation(true);
    CallsSinceMark();
    EXPECT_EQ(ShowFrame(frame.data()), 1);
    EXPECT_EQ(CallsSinceMark(), Calls{});
    MSG left;
    // Looks into the queue without removing anything. A false result shows that ShowFrame took the
    // activation out although it had no surface to draw on.
    EXPECT_FALSE(PeekMessageA(&left, Window(), 0, 0, PM_NOREMOVE)) << "the window's messages were processed";
}

TEST_F(DeviceTest, AFailedLockDropsTheFrameAndTheNextOneRestoresFirst)
{
    script.failingLocks = 1;
    ASSERT_EQ(Open(), 1);
    PostActivation(true);
    CallsSinceMark();
    EXPECT_EQ(ShowFrame(frame.data()), 0);
    // After the failed lock there is neither an unlock nor a flip, and ShowFrame reports the lost
    // frame with 0.
    EXPECT_EQ(CallsSinceMark(), (Calls{"Restore primary", LockBackBuffer()}));
    EXPECT_EQ(ShowFrame(frame.data()), 1);
    EXPECT_EQ(CallsSinceMark(), SHOW);
}

// A pixel format the fake reports, with the row converter that must be chosen for it. The size of
// a pixel in bytes is kept apart because it sets the row lengths in the fake's memory.
struct FormatCase {
    const char* name;
    unsigned depth;
    std::uint32_t redMask;
    std::uint32_t greenMask;
    std::uint32_t blueMask;
    RowConverter converter;
    int bytesPerPixel;
};

void PrintTo(const FormatCase& format, std::ostream* out)
{
    *out << format.name;
}

class FrameLayoutTest : public DeviceTest, public ::testing::WithParamInterface<FormatCase> {
protected:
    void SetUp() override
    {
        const FormatCase& format = GetParam();
        // Accepts just the depth of this case, so the opening cannot settle on another one.
        script.acceptedDepths = format.depth == 32 ? FAKE_DEPTH_32 : format.depth == 24 ? FAKE_DEPTH_24 : FAKE_DEPTH_16;
        script.bitCount = format.depth;
        script.redMask = format.redMask;
        script.greenMask = format.greenMask;
        script.blueMask = format.blueMask;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // Gives pixels values that expose mixed-up rows, columns or channels: (1, 0) is
                // 0x200017 and (0, 1) is 0x003117. At the largest x and y the channels reach 0xE0,
                // 0xC4 and 0xFD, so none spills into its neighbour.
                frame[y * WIDTH + x] = static_cast<std::uint32_t>(0x200000 * x + 0x3100 * y + 0x17 * (x + y));
            }
        }
    }

    // The bytes a row of the frame becomes in the display's format.
    std::vector<unsigned char> Converted(int row, int count) const
    {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * GetParam().bytesPerPixel);
        // Uses the converter named in the case, so these tests check the choice of converter and
        // the place of the bytes, not the conversion itself.
        GetParam().converter(&frame[row * WIDTH], bytes.data(), count);
        return bytes;
    }
};

TEST_P(FrameLayoutTest, RowsGoToThePitchOfTheLockedSurfaceAndNothingElseIsWritten)
{
    // Makes the pitch longer than a row: 32 + 6 = 38 bytes at 32 bits and 16 + 6 = 22 at 16. Rows
    // written one straight after another would land in the padding.
    script.pitchPadding = 6;
    ASSERT_EQ(Open(), 1);
    PostActivation(true);
    ASSERT_EQ(ShowFrame(frame.data()), 1);

    std::size_t size = 0;
    int pitch = 0;
    const unsigned char* memory = FakeBackBuffer(&size, &pitch);
    ASSERT_NE(memory, nullptr);
    const int rowBytes = WIDTH * GetParam().bytesPerPixel;
    ASSERT_EQ(pitch, rowBytes + 6);
    for (int y = 0; y < HEIGHT; ++y) {
        const unsigned char* row = memory + y * pitch;
        EXPECT_EQ(std::vector<unsigned char>(row, row + rowBytes), Converted(y, WIDTH)) << "row " << y;
        EXPECT_EQ(std::vector<unsigned char>(row + rowBytes, row + pitch),
                  std::vector<unsigned char>(6, FAKE_UNTOUCHED))
            << "padding after row " << y;
    }
    // Behind the last row lie guard bytes. They must still hold the fill value, which shows that
    // nothing was written past the surface.
    EXPECT_EQ(std::vector<unsigned char>(memory + HEIGHT * pitch, memory + size),
              std::vector<unsigned char>(FAKE_GUARD_BYTES, FAKE_UNTOUCHED));
}

// A locked surface smaller than the mode asked for takes only what fits.
TEST_P(FrameLayoutTest, ASmallerSurfaceIsNotOverrun)
{
    // The surface is 5 by 3 while the frame stays 8 by 5. The top left part is expected, unscaled.
    script.surfaceWidth = WIDTH - 3;
    script.surfaceHeight = HEIGHT - 2;
    ASSERT_EQ(Open(), 1);
    PostActivation(true);
    ASSERT_EQ(ShowFrame(frame.data()), 1);

    std::size_t size = 0;
    int pitch = 0;
    const unsigned char* memory = FakeBackBuffer(&size, &pitch);
    ASSERT_NE(memory, nullptr);
    const int rowBytes = (WIDTH - 3) * GetParam().bytesPerPixel;
    ASSERT_EQ(pitch, rowBytes);
    for (int y = 0; y < HEIGHT - 2; ++y) {
        const unsigned char* row = memory + y * pitch;
        // Source rows still start 8 pixels apart in the frame, although only 5 pixels of each are
        // copied.
        EXPECT_EQ(std::vector<unsigned char>(row, row + rowBytes), Converted(y, WIDTH - 3)) << "row " << y;
    }
    EXPECT_EQ(std::vector<unsigned char>(memory + (HEIGHT - 2) * pitch, memory + size),
              std::vector<unsigned char>(FAKE_GUARD_BYTES, FAKE_UNTOUCHED));
}

// Two formats share 32 bits and two share 16, differing only in their masks, so a choice made by
// depth alone would fail here.
INSTANTIATE_TEST_SUITE_P(Device, FrameLayoutTest,
                         ::testing::Values(FormatCase{"rgb32", 32, 0xFF0000, 0xFF00, 0xFF, RowToRGB32, 4},
                                           FormatCase{"bgr32", 32, 0xFF, 0xFF00, 0xFF0000, RowToBGR32, 4},
                                           FormatCase{"rgb24", 24, 0xFF0000, 0xFF00, 0xFF, RowToRGB24, 3},
                                           FormatCase{"rgb565", 16, 0xF800, 0x07E0, 0x001F, RowToRGB565, 2},
                                           FormatCase{"rgb555", 16, 0x7C00, 0x03E0, 0x001F, RowToRGB555, 2}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The table every device's ShowFrame keeps. A frame shown is a flip. The
// keys' cases are left out: the keyboard hook sees only keys the window
// system delivers as input, which test-windows.sh sends to a window that
// has the focus.
TEST_F(DeviceTest, ShowFrameKeepsToTheDevicesTable)
{
    static_assert(show_frame_cases::WIDTH == WIDTH && show_frame_cases::HEIGHT == HEIGHT, "the fake's mode");
    show_frame_cases::Probe probe;
    // The shared cases know nothing of this device; they reach it through these functions.
    probe.open = [this] {
        const int opened = Open();
        // Activation is posted as part of opening, because this display shows no frame before its
        // window has been reported active.
        PostActivation(true);
        return opened;
    };
    probe.postActivation = PostActivation;
    probe.framesShown = [] {
        const Calls calls = Logged();
        // Counts flips in the whole log and not since the mark. A frame dropped by a failed lock
        // has no flip and so is not counted.
        return static_cast<int>(std::count(calls.begin(), calls.end(), SHOW.back()));
    };
    // Changes the fake while the display is open, where the script field failingLocks is set
    // before the opening.
    probe.failNextLock = [] { FakeDirectDrawFailLocks(1); };
    // An empty result means agreement; otherwise the lines returned appear in the failure message.
    EXPECT_EQ(show_frame_cases::Run(probe), Calls{});
}

// Exclusive mode is chosen at opening: the display stays full screen, at
// the size of its display mode.
TEST_F(DeviceTest, TheExclusiveDisplayStaysFullScreenAtItsModesSize)
{
    ASSERT_EQ(Open(), 1);
    EXPECT_EQ(PELKScreen::DisplayWidth(), WIDTH);
    EXPECT_EQ(PELKScreen::DisplayHeight(), HEIGHT);
    // Asking for a window returns 0 and asking for full screen returns 1. The popup style checked
    // below is still there after both.
    EXPECT_EQ(SetDisplayFullScreen(false), 0);
    EXPECT_EQ(SetDisplayFullScreen(true), 1);
    EXPECT_EQ(GetWindowLongA(Window(), GWL_STYLE) & WS_POPUP, WS_POPUP);
}

// Asked to, each flip waits for the vertical blank, which the display then paces.
TEST_F(DeviceTest, VerticalSyncWaitsForTheBlankBeforeEachFlip)
{
    ASSERT_EQ(Open(), 1);
    PostActivation(true);
    ASSERT_EQ(SetDisplayVerticalSync(true), 1);
    CallsSinceMark();
    ASSERT_EQ(ShowFrame(frame.data()), 1);
    Calls synced = SHOW;
    // Inserted in front of the last entry, the flip. The wait thus comes after the unlock, and the
    // surface is not held locked meanwhile.
    synced.insert(synced.end() - 1, "WaitForVerticalBlank flags=0x1");
    EXPECT_EQ(CallsSinceMark(), synced);
    // The setting can be changed while the display is open, and the next frame follows the plain
    // sequence again.
    EXPECT_EQ(SetDisplayVerticalSync(false), 0);
    ASSERT_EQ(ShowFrame(frame.data()), 1);
    EXPECT_EQ(CallsSinceMark(), SHOW);
}

// ---- the window procedure

TEST_F(DeviceTest, TheCursorIsHiddenOverTheWindow)
{
    ASSERT_EQ(Open(), 1);
    // A visible cursor is set first, so the null cursor at the end must come from the window's
    // handling of the message.
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    ASSERT_NE(GetCursor(), nullptr);
    const HWND window = Window();
    EXPECT_EQ(SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              0);
    EXPECT_EQ(GetCursor(), nullptr);
}

// A state in which the close request arrives. With no accepted depth the opening fails at the
// display mode, yet the window is there and must still end the process properly.
struct CloseCase {
    const char* name;
    unsigned acceptedDepths;
    Calls closing;
};

void PrintTo(const CloseCase& close, std::ostream* out)
{
    *out << close.name;
}

class CloseRequestTest : public DeviceTest, public ::testing::WithParamInterface<CloseCase> {};

// The ending process's log file: in the temporary folder (each Wine prefix
// has its own, and process ids repeat from one prefix to the next), named
// after the run of the suite, so two runs at once write two files. The death
// test's child runs the test again from the start and takes its parent's
// name from the environment it inherits.
std::string CloseLogName(const char* name)
{
    constexpr const char* RUN = "PELK_CLOSE_LOG_RUN";
    if (!std::getenv(RUN)) {
        // Set in the C runtime's environment, which child processes inherit. Later calls find the
        // variable and keep the first name.
        _putenv((std::string(RUN) + "=" + std::to_string(GetCurrentProcessId())).c_str());
    }
    char folder[MAX_PATH + 1] = "";
    const DWORD length = GetTempPathA(sizeof folder, folder);
    // Zero reports a failure, and a length above the limit means that the path did not fit. The
    // folder then becomes empty and the log goes to the current directory.
    if (length == 0 || length > MAX_PATH) {
        folder[0] = '\0';
    }
    return std::string(folder) + "close_" + name + "_" + std::getenv(RUN) + ".log";
}

// The process ends inside the message processing, after giving the display back.
TEST_P(CloseRequestTest, EndsTheProcessWithExitCodeZeroAfterClosing)
{
    const std::string logFile = CloseLogName(GetParam().name);
    // Removes a log left by an earlier case or run, which could otherwise be taken for this one.
    // The child passes here too, before it has written anything.
    std::remove(logFile.c_str());
    script.acceptedDepths = GetParam().acceptedDepths;
    EXPECT_EXIT(
        {
            Open();
            FakeDirectDrawLogAtExit(logFile.c_str());
            PostMessageA(Window(), WM_CLOSE, 0, 0);
            ShowFrame(frame.data());
            std::exit(3); // the close request was not processed
        },
        ::testing::ExitedWithCode(0), "");

    std::ifstream file(logFile, std::ios::binary);
    ASSERT_TRUE(file) << "the ending process wrote no log";
    const Calls all = Split(std::string(std::istreambuf_iterator<char>(file), {}));
    // Windows does not delete a file that is open this way, so the stream is closed before the
    // removal.
    file.close();
    std::remove(logFile.c_str());
    const Calls& closing = GetParam().closing;
    ASSERT_GE(all.size(), closing.size());
    // Only the end of the log is compared, because it also holds the calls of the opening. The
    // size check above keeps the iterator from moving in front of the first entry.
    EXPECT_EQ(Calls(all.end() - static_cast<std::ptrdiff_t>(closing.size()), all.end()), closing);
    FakeDirectDrawReset(&script); // the parent made nothing
}

INSTANTIATE_TEST_SUITE_P(Device, CloseRequestTest,
                         ::testing::Values(CloseCase{"open", FAKE_DEPTH_32, CLOSE_ALL},
                                           CloseCase{"without_display_mode", 0, GIVE_BACK_DISPLAY}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// A close the program's handler declines, by WM_CLOSE or by Alt+F4 (the
// system menu's close), keeps the display open and the process running;
// each later close reaches the handler again.
TEST_F(DeviceTest, ACloseTheProgramDeclinesKeepsTheDisplayOpen)
{
    int requests = 0;
    PELKScreen::OnCloseRequest([&requests] {
        ++requests;
        // Zero declines the request.
        return 0;
    });
    ASSERT_EQ(Open(), 1);
    // All three requests wait in the queue and are handled by the one ShowFrame below, so the
    // count must reach 3 in a single round.
    PostMessageA(Window(), WM_CLOSE, 0, 0);
    PostMessageA(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    PostMessageA(Window(), WM_CLOSE, 0, 0);
    ShowFrame(frame.data());
    // The handler refers to the local counter, so it is taken out before the test returns and
    // before TearDown closes the display.
    PELKScreen::OnCloseRequest(nullptr);
    EXPECT_EQ(requests, 3);
    EXPECT_NE(Window(), nullptr);
    EXPECT_GT(FakeDirectDrawLiveObjects(), 0) << "the declined close gave the display back";
}

} // namespace
