// The Windows device opened windowed: a plain resizable window instead of
// DirectDraw, the frame drawn through GDI at the largest whole factor that
// fits the client area, centred between black bars, and the hooks' screen
// positions mapped to frame pixels. The scripted ddraw.dll logs any
// DirectDraw call the device makes.
#include "platform/windows/system_windows.h"

#include "fake_ddraw.h"

#include "display/screen.h"
#include "input/input_layer.h"
#include "port/port.h"
#include "support/show_frame_cases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Serves as both the window class name and the window name, which is how Window() looks it up.
constexpr const char* TITLE = "pelk windowed test";
constexpr int WIDTH = 40;
constexpr int HEIGHT = 25;
// A client area of 250 x 113 takes the frame at 4 (6 across, 4 down), as
// 160 x 100 at (45, 6): bars of 45 and 45 beside it, 6 and 7 above and below.
constexpr int CLIENT_WIDTH = 250;
constexpr int CLIENT_HEIGHT = 113;
constexpr int SCALE = 4;
constexpr int LEFT = 45;
constexpr int TOP = 6;

// Null when no top-level window has both this class and this name; TearDown relies on that to see
// that the window is gone.
HWND Window()
{
    return FindWindowA(TITLE, TITLE);
}

SIZE ClientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    return {client.right, client.bottom};
}

void SetClientSize(HWND window, int width, int height)
{
    RECT outer{0, 0, width, height};
    // Grows the client rectangle by the borders and caption the window's style calls for; left and
    // top turn negative, so the outer size is the difference of the edges, not right and bottom
    // alone.
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE, 0);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The client area's pixels as 0x00RRGGBB, row by row from the top.
std::vector<std::uint32_t> ClientPixels(HWND window)
{
    const SIZE size = ClientSize(window);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.cx;
    // A negative height makes the bitmap top-down, so pixel (x, y) is at y * width + x; at 32 bits
    // per pixel the rows need no padding.
    format.bmiHeader.biHeight = -size.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
    // GDI may batch drawing calls, so the copy has to be finished before the bitmap's memory is
    // read directly.
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    // The bitmap owns the memory behind bits, so the pixels are copied out before DeleteObject.
    std::vector<std::uint32_t> pixels(first, first + static_cast<std::ptrdiff_t>(size.cx) * size.cy);
    for (std::uint32_t& pixel : pixels) {
        // The top byte of a BI_RGB pixel carries no colour; clearing it allows direct comparison
        // with the frame's values.
        pixel &= 0xFFFFFF;
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

class WindowedDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // Red grows by 6 per column and green by 9 per row, so every pixel is distinct and
                // a shifted picture is caught. No channel overflows: (39, 24) gives 0xEAD811. Blue
                // is at least 0x11, so no frame pixel can pass for a black bar.
                frame[y * WIDTH + x] = static_cast<std::uint32_t>(0x060000 * x + 0x0900 * y + 0x11 + x % 3);
            }
        }
        // The setting outlasts a single test and has to be made before OpenDisplay; TearDown sets
        // it back to 0.
        PELKScreen::SetWindowed(1);
        FakeDirectDrawReset(&script);
    }

    void TearDown() override
    {
        // Closing comes first so that the log checked below also covers calls made while closing.
        // Tests that have already closed the display come through here as well.
        CloseDisplay();
        PELKScreen::SetWindowed(0);
        EXPECT_EQ(Window(), nullptr) << "the window outlived CloseDisplay";
        EXPECT_EQ(std::string(FakeDirectDrawLog()), "") << "a windowed display uses no DirectDraw";
    }

    // Open, at the client size of the layout above, active.
    HWND OpenAtTestSize()
    {
        // The helper returns a value, so it can only use EXPECT; the ASSERT macros need a void
        // function.
        EXPECT_EQ(OpenDisplay(TITLE, WIDTH, HEIGHT), 1);
        const HWND window = Window();
        SetClientSize(window, CLIENT_WIDTH, CLIENT_HEIGHT);
        // Posting only queues the message: the window procedure gets it when the thread next pumps
        // its messages, not before this helper returns.
        PostMessageA(window, WM_ACTIVATEAPP, TRUE, 0);
        const SIZE size = ClientSize(window);
        EXPECT_EQ(size.cx, CLIENT_WIDTH);
        EXPECT_EQ(size.cy, CLIENT_HEIGHT);
        return window;
    }

    FakeDirectDrawScript script;
    // Parentheses are needed for the count; braces around WIDTH * HEIGHT would make a vector of
    // one element.
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(WIDTH * HEIGHT);
};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientOnScreen(HWND window)
{
    const SIZE size = ClientSize(window);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
}

// The cursor WM_SETCURSOR puts over the client area.
HCURSOR ClientCursor(HWND window)
{
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
}

struct MotionLog : iPointerReceiver {
    void OnPointerButton(int, bool, int, int) override {}
    void OnPointerMotion(int dx, int dy) override { motions.emplace_back(dx, dy); }
    std::vector<std::pair<int, int>> motions;
};

void HookMoveTo(HWND window, POINT screen)
{
    MOUSEHOOKSTRUCT data{};
    data.pt = screen;
    data.hwnd = window;
    PELKInput::MouseHookProc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&data));
}

TEST_F(WindowedDeviceTest, OpensAShownResizableWindowAtAWholeFactorThatFitsTheWorkArea)
{
    ASSERT_EQ(OpenDisplay(TITLE, WIDTH, HEIGHT), 1);
    const HWND window = Window();
    ASSERT_NE(window, nullptr) << "class name and window name are both the title";
    EXPECT_TRUE(IsWindowVisible(window));
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_FALSE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_THICKFRAME) << "resizable";
    EXPECT_TRUE(style & WS_CAPTION);

    const SIZE client = ClientSize(window);
    // The division truncates, so the two equalities below are what prove a whole factor: a client
    // 90 wide gives 2, and 80 is not 90.
    const int scale = client.cx / WIDTH;
    EXPECT_GE(scale, 1);
    EXPECT_EQ(client.cx, WIDTH * scale);
    EXPECT_EQ(client.cy, HEIGHT * scale);
    RECT work{}, outer{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(window, &outer);
    EXPECT_GE(outer.left, work.left);
    EXPECT_GE(outer.top, work.top);
    EXPECT_LE(outer.right, work.right);
    EXPECT_LE(outer.bottom, work.bottom);
    const int outerWidth = outer.right - outer.left, outerHeight = outer.bottom - outer.top;
    // The next factor adds WIDTH and HEIGHT to the outer size, and it is enough that one of them
    // overflows. In a work area 800 wide, an outer width of 770 would become 810.
    EXPECT_TRUE(outerWidth + WIDTH > work.right - work.left || outerHeight + HEIGHT > work.bottom - work.top)
        << "one factor more would still fit";

    // Cleared first so that a cursor left from earlier cannot satisfy the check; SendMessageA
    // returns only after the window procedure has handled the message.
    SetCursor(nullptr);
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW))) << "the cursor shows";
}

TEST_F(WindowedDeviceTest, TheEnvironmentVariableOpensWindowedOnlyWhenItIsOne)
{
    // Takes back SetUp's choice, leaving the decision to the environment variable.
    PELKScreen::SetWindowed(0);
    const struct {
        const char* value;
        bool windowed;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {"10", false}, {"yes", false}};
    for (const auto& c : cases) {
        _putenv_s("PELK_WINDOWED", c.value);
        FakeDirectDrawReset(&script);
        OpenDisplay(TITLE, WIDTH, HEIGHT);
        const bool popup = (GetWindowLongA(Window(), GWL_STYLE) & WS_POPUP) != 0;
        EXPECT_EQ(!popup, c.windowed) << "PELK_WINDOWED=" << c.value;
        // The log is a second witness beside the style: it must stay empty in exactly the windowed
        // case.
        EXPECT_EQ(std::string(FakeDirectDrawLog()).empty(), c.windowed) << "PELK_WINDOWED=" << c.value;
        CloseDisplay();
    }
    // The environment belongs to the whole process, so later tests must not inherit the loop's
    // last value, "yes".
    _putenv_s("PELK_WINDOWED", "");
    // The cases that were not windowed logged DirectDraw calls, which TearDown would otherwise
    // report.
    FakeDirectDrawReset(&script);
}

TEST_F(WindowedDeviceTest, DrawsTheFrameAtTheLargestWholeFactorCentredBetweenBlackBars)
{
    const HWND window = OpenAtTestSize();
    const HDC dc = GetDC(window);
    const RECT client{0, 0, CLIENT_WIDTH, CLIENT_HEIGHT};
    // White appears neither in the frame nor in the bars, so a pixel the device leaves unpainted
    // shows up as wrong.
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(window, dc);

    ASSERT_EQ(ShowFrame(frame.data()), 1);
    const std::vector<std::uint32_t> pixels = ClientPixels(window);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(CLIENT_WIDTH * CLIENT_HEIGHT));
    int wrong = 0;
    for (int y = 0; y < CLIENT_HEIGHT; ++y) {
        for (int x = 0; x < CLIENT_WIDTH; ++x) {
            // Division truncates toward zero: x = 42 gives (42 - 45) / 4 = 0, which looks like
            // column 0, hence the separate tests against LEFT and TOP. On the right, x = 204 is
            // column 39 and x = 205 gives 40, already bar.
            const int frameX = (x - LEFT) / SCALE, frameY = (y - TOP) / SCALE;
            const bool inFrame = x >= LEFT && y >= TOP && frameX < WIDTH && frameY < HEIGHT;
            const std::uint32_t expected = inFrame ? frame[frameY * WIDTH + frameX] : 0;
            // Every mismatch is counted, but only the first five are described.
            if (pixels[y * CLIENT_WIDTH + x] != expected && ++wrong <= 5) {
                ADD_FAILURE() << "client pixel (" << x << ", " << y << "): " << std::hex << pixels[y * CLIENT_WIDTH + x]
                              << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(WindowedDeviceTest, InactiveItDrawsNothing)
{
    const HWND window = OpenAtTestSize();
    ASSERT_EQ(ShowFrame(frame.data()), 1);
    PostMessageA(window, WM_ACTIVATEAPP, FALSE, 0);
    const std::vector<std::uint32_t> shown = ClientPixels(window);
    // White differs from the old pattern at every pixel, so drawing any part of this frame would
    // change the client area.
    frame.assign(frame.size(), 0xFFFFFF);
    // Skipping the drawing while inactive still counts as success.
    ASSERT_EQ(ShowFrame(frame.data()), 1);
    EXPECT_EQ(ClientPixels(window), shown);
}

// The hooks report screen positions: each lands on the frame pixel shown
// there, the bars on the nearest edge; after the closing, positions are
// recorded as they come again.
TEST_F(WindowedDeviceTest, MouseHookPositionsAreTheFramePixelsUnderThePointer)
{
    PELKInput input;
    const HWND window = OpenAtTestSize();
    // Client positions and the frame pixels expected for them. (100, 60) gives 55 / 4 = 13 and 54
    // / 4 = 13; the bottom right corner would give column 51 and is held at 39.
    const struct {
        int clientX, clientY;
        int frameX, frameY;
    } cases[] = {
        {LEFT, TOP, 0, 0},
        {LEFT + SCALE - 1, TOP + SCALE - 1, 0, 0},
        {LEFT + SCALE, TOP + SCALE, 1, 1},
        {100, 60, (100 - LEFT) / SCALE, (60 - TOP) / SCALE},
        {LEFT + WIDTH * SCALE - 1, TOP + HEIGHT * SCALE - 1, WIDTH - 1, HEIGHT - 1},
        {0, 0, 0, 0},                                                 // top left bar
        {CLIENT_WIDTH - 1, CLIENT_HEIGHT - 1, WIDTH - 1, HEIGHT - 1}, // bottom right bar
        {LEFT + 2 * SCALE, -30, 2, 0},                                // above the client area
        {-500, 5000, 0, HEIGHT - 1},                                  // far outside
    };
    for (const auto& c : cases) {
        MOUSEHOOKSTRUCT data{};
        data.pt = {c.clientX, c.clientY};
        // The hook receives screen coordinates, so the client position is converted in place,
        // wherever the window stands.
        ClientToScreen(window, &data.pt);
        data.hwnd = window;
        PELKInput::MouseHookProc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&data));
        EXPECT_EQ(input.mouse->x, c.frameX) << "client " << c.clientX << ", " << c.clientY;
        EXPECT_EQ(input.mouse->y, c.frameY) << "client " << c.clientX << ", " << c.clientY;
    }

    CloseDisplay();
    MOUSEHOOKSTRUCT data{};
    // Both values lie outside the 40 x 25 frame, so any remaining mapping or clamping would change
    // them.
    data.pt = {321, 123};
    PELKInput::MouseHookProc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&data));
    EXPECT_EQ(input.mouse->x, 321);
    EXPECT_EQ(input.mouse->y, 123);
}

TEST_F(WindowedDeviceTest, TheDisplaySizeIsTheClientAreaAndZeroWhileMinimised)
{
    const HWND window = OpenAtTestSize();
    EXPECT_EQ(PELKScreen::DisplayWidth(), CLIENT_WIDTH);
    EXPECT_EQ(PELKScreen::DisplayHeight(), CLIENT_HEIGHT);
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_EQ(PELKScreen::DisplayWidth(), 0);
    EXPECT_EQ(PELKScreen::DisplayHeight(), 0);
    EXPECT_EQ(ShowFrame(frame.data()), 1) << "nothing divides by the empty client area";
    ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(PELKScreen::DisplayWidth(), CLIENT_WIDTH);
    EXPECT_EQ(PELKScreen::DisplayHeight(), CLIENT_HEIGHT);
}

// Many resizes between two frames reach the program as one call, with the
// last size; the scale follows the client area.
TEST_F(WindowedDeviceTest, AStormOfResizesReachesTheProgramAsTheLastSize)
{
    std::vector<std::pair<int, int>> told;
    PELKScreen::OnDisplayResize([&told](int width, int height) { told.emplace_back(width, height); });
    ASSERT_EQ(PELKScreen::Open(TITLE, WIDTH, HEIGHT, 32, 0), 1);
    ASSERT_EQ(PELKScreen::DisplayOpen(), 1);
    const HWND window = Window();
    SetClientSize(window, CLIENT_WIDTH, CLIENT_HEIGHT);
    PELKScreen::Present();
    ASSERT_EQ(told, (std::vector<std::pair<int, int>>{{CLIENT_WIDTH, CLIENT_HEIGHT}}));
    EXPECT_EQ(PELKScreen::DisplayScale(), SCALE);
    for (int i = 1; i <= 100; ++i) {
        SetClientSize(window, 100 + i, 60 + i);
    }
    PELKScreen::Present();
    EXPECT_EQ(told.back(), std::make_pair(200, 160));
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(PELKScreen::DisplayScale(), 5);
    PELKScreen::Close();
    PELKScreen::OnDisplayResize(nullptr);
}

// Full screen covers the monitor without the frame; back in a window it has
// the size and place it had.
TEST_F(WindowedDeviceTest, FullScreenAtRunTimeComesBackToTheSameWindow)
{
    const HWND window = OpenAtTestSize();
    SetWindowPos(window, nullptr, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT before = WindowRect(window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcMonitor;

    ASSERT_EQ(SetDisplayFullScreen(true), 1);
    EXPECT_FALSE(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION);
    EXPECT_TRUE(SameRect(WindowRect(window), screen));
    EXPECT_EQ(PELKScreen::DisplayWidth(), screen.right - screen.left);
    EXPECT_EQ(PELKScreen::DisplayHeight(), screen.bottom - screen.top);
    EXPECT_EQ(ClientCursor(window), nullptr) << "hidden in full screen";
    EXPECT_EQ(SetDisplayFullScreen(true), 1);

    ASSERT_EQ(SetDisplayFullScreen(false), 1);
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION);
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_THICKFRAME);
    EXPECT_TRUE(SameRect(WindowRect(window), before));
    EXPECT_EQ(PELKScreen::DisplayWidth(), CLIENT_WIDTH);
    EXPECT_EQ(PELKScreen::DisplayHeight(), CLIENT_HEIGHT);
    EXPECT_EQ(SetDisplayFullScreen(false), 1);
}

TEST_F(WindowedDeviceTest, TheWindowHasNoVerticalBlankToWaitFor)
{
    OpenAtTestSize();
    EXPECT_EQ(SetDisplayVerticalSync(true), 0);
    ASSERT_EQ(ShowFrame(frame.data()), 1);
}

TEST_F(WindowedDeviceTest, TheProcessIsDeclaredAwareOfThePixelDensity)
{
    OpenAtTestSize();
    EXPECT_TRUE(IsProcessDPIAware());
}

// Held, the pointer is clipped to the client area and hidden; a move is
// told as motion from the centre, where the pointer is put back, and the
// position recorded stays.
TEST_F(WindowedDeviceTest, AHeldPointerIsClippedHiddenAndToldAsMotion)
{
    PELKInput input;
    MotionLog log;
    input.pointer->AddReceiver(&log, "log");
    const HWND window = OpenAtTestSize();
    const RECT client = ClientOnScreen(window);
    HookMoveTo(window, {client.left + LEFT + 3 * SCALE, client.top + TOP + 2 * SCALE});
    ASSERT_EQ(input.mouse->x, 3);

    input.pointer->HoldPointer(true);
    ASSERT_EQ(ShowFrame(frame.data()), 1);
    RECT clip{};
    GetClipCursor(&clip);
    EXPECT_TRUE(SameRect(clip, client)) << clip.left << " " << clip.top << " " << clip.right << " " << clip.bottom;
    EXPECT_EQ(ClientCursor(window), nullptr);
    const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    HookMoveTo(window, {centre.x + 7, centre.y - 3});
    HookMoveTo(window, centre); // the pointer put back: no motion
    HookMoveTo(window, {centre.x - 2, centre.y + 5});
    input.Poll();
    EXPECT_EQ(log.motions, (std::vector<std::pair<int, int>>{{5, 2}}));
    EXPECT_EQ(input.mouse->x, 3);
    EXPECT_EQ(input.mouse->y, 2);

    input.pointer->HoldPointer(false);
    ASSERT_EQ(ShowFrame(frame.data()), 1);
    GetClipCursor(&clip);
    EXPECT_FALSE(SameRect(clip, client)) << "let go";
    EXPECT_EQ(ClientCursor(window), LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    input.pointer->ShowCursor(false);
    ASSERT_EQ(ShowFrame(frame.data()), 1);
    EXPECT_EQ(ClientCursor(window), nullptr) << "hidden on request";
    input.pointer->RemoveReceiver("log");
}

// The table every device's ShowFrame keeps. The frames drawn are not
// counted here, and the keys' cases are left out as for the full-screen
// device.
TEST_F(WindowedDeviceTest, ShowFrameKeepsToTheDevicesTable)
{
    show_frame_cases::Probe probe;
    probe.open = [] {
        const int opened = OpenDisplay(TITLE, show_frame_cases::WIDTH, show_frame_cases::HEIGHT);
        PostMessageA(Window(), WM_ACTIVATEAPP, TRUE, 0);
        return opened;
    };
    probe.postActivation = [](bool active) { PostMessageA(Window(), WM_ACTIVATEAPP, active, 0); };
    EXPECT_EQ(show_frame_cases::Run(probe), std::vector<std::string>{});
}

} // namespace
