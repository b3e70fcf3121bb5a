// The display device on DirectDraw: an exclusive full-screen window whose
// flipping chain receives every frame, converted row by row straight into the
// locked back buffer. "ddraw.dll" is loaded at run time, so the program has
// no link-time dependency on it. When asked to open windowed, a plain window
// shown through GDI (window_gdi_windows.h) takes DirectDraw's place.
// Sections: state, window procedure, opening, the four operations.
#include "system_windows.h"
#include <ddraw.h>

#include "../../display/row_converter_kernels.h"
#include "../../input/utf8_text.h"
#include "../../port/close_request.h"
#include "../../port/display_size.h"
#include "../../port/input_recording.h"
#include "../../port/port.h"
#include "../../port/window_hook_messages.h"
#include "../../port/windowed_request.h"
#include "dpi_awareness_windows.h"
#include "gamepad_xinput_windows.h"
#include "pointer_requests_windows.h"
#include "window_gdi_windows.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

// The surface description holds a pointer: 108 bytes in a 32-bit build, more
// in a 64-bit one. DirectDraw checks the size field against its own build's,
// so the field is always set from sizeof.
static_assert(sizeof(void*) != 4 || sizeof(DDSURFACEDESC) == 108, "32-bit surface description");
static_assert(sizeof(DDPIXELFORMAT) == 32, "pixel format description");

namespace {

// ---- state

struct Device {
    int width = 0;
    int height = 0;
    HMODULE module = nullptr;
    IDirectDraw* directDraw = nullptr;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* backBuffer = nullptr; // part of the primary's chain, never released alone
    RowConverter converter = nullptr;
    HWND window = nullptr;
    int appActive = 0;
    bool opened = false;                          // every step of OpenDisplay succeeded
    bool screenSaverOff = false;                  // switched off by OpenDisplay, to be switched back on
    bool windowed = false;                        // a plain window through GDI, no DirectDraw
    bool verticalSync = false;                    // each flip waits for the vertical blank
    bool fullScreenWindow = false;                // that window without its frame, covering the monitor
    WINDOWPLACEMENT windowedPlacement{};          // its placement before full screen
    pelk::detail::MouseHookPoint pointerAt{0, 0}; // the frame pixel last recorded, kept while held
};

Device device;

using DirectDrawCreateFunction = HRESULT(WINAPI*)(GUID*, IDirectDraw**, IUnknown*);

constexpr DWORD DISPLAY_DEPTHS[] = {32, 24, 16};

// Sent on a move to a display of another density (Windows 8.1 on), with the
// window's suggested new rectangle.
constexpr UINT WM_DPICHANGED_MESSAGE = 0x02E0;

// ---- window procedure

LRESULT CALLBACK DisplayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        if (!pelk::detail::CloseRequestAccepted()) {
            return 0;
        }
        CloseDisplay();
        ExitProcess(0);
    case WM_ACTIVATEAPP:
        device.appActive = wParam != 0;
        // The hooks see no key or button released while another thread has the focus.
        if (!device.appActive) {
            pelk::detail::ReleaseHeldInput();
        }
        return 0;
    case WM_SIZE:
        // A minimised window has no room: 0 x 0.
        if (device.windowed) {
            const bool minimised = wParam == SIZE_MINIMIZED;
            pelk::detail::NoteDisplaySize(minimised ? 0 : LOWORD(lParam), minimised ? 0 : HIWORD(lParam));
        }
        return 0;
    case WM_DPICHANGED_MESSAGE:
        // Moved to a display of another density: the size the system suggests keeps it as large to the eye.
        if (device.windowed && !device.fullScreenWindow) {
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                         suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_SETCURSOR:
        if (device.windowed) {
            return pelk::detail::SetWindowCursor(window, wParam, lParam,
                                                 pelk::detail::CursorShown(!device.fullScreenWindow));
        }
        SetCursor(pelk::detail::CursorShown(false) ? LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW))
                                                   : nullptr);
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// ---- opening

void SwitchScreenSaver(bool active)
{
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active ? TRUE : FALSE, nullptr, 0);
}

bool LoadDirectDraw()
{
    device.module = LoadLibraryA("ddraw.dll");
    if (!device.module) {
        return false;
    }
    // Through the catch-all function type, which converts to any other.
    const auto create = reinterpret_cast<DirectDrawCreateFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(device.module, "DirectDrawCreate")));
    if (!create) {
        return false;
    }
    IDirectDraw* directDraw = nullptr;
    if (FAILED(create(nullptr, &directDraw, nullptr)) || !directDraw) {
        return false;
    }
    device.directDraw = directDraw;
    return true;
}

void RegisterDisplayClass(const char* title)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DisplayWindowProc;
    windowClass.lpszClassName = title;
    RegisterClassA(&windowClass); // already registered by an earlier opening: fine
}

void CreateDisplayWindow(const char* title)
{
    RegisterDisplayClass(title);
    device.window = CreateWindowExA(0, title, title, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

// The hooks report screen positions; in a window they are mapped to the
// frame. While the pointer is held it stays where it was and its moves are
// motion.
pelk::detail::MouseHookPoint PointerOnDisplay(pelk::detail::MouseHookPoint screen)
{
    if (pelk::detail::TakeHeldMove(screen)) {
        return device.pointerAt;
    }
    if (device.windowed) {
        const pelk::detail::FramePoint point =
            pelk::detail::ScreenToFrame(device.window, device.width, device.height, screen.x, screen.y);
        screen = {point.x, point.y};
    }
    device.pointerAt = screen;
    return screen;
}

// The rate of the display the program starts on; 0 and 1 mean the
// hardware's default, which the system does not say.
void NoteRefreshRate()
{
    const HDC screen = GetDC(nullptr);
    const int rate = screen ? GetDeviceCaps(screen, VREFRESH) : 0;
    if (screen) {
        ReleaseDC(nullptr, screen);
    }
    pelk::detail::NoteDisplayRefreshRate(rate > 1 ? rate : 0);
}

void NoteClientSize()
{
    RECT client{};
    GetClientRect(device.window, &client);
    pelk::detail::NoteDisplaySize(client.right, client.bottom);
}

int OpenWindowed(const char* title)
{
    RegisterDisplayClass(title);
    device.windowed = true; // before the window's first messages
    pelk::detail::DeclareDpiAware();
    device.window = pelk::detail::CreateFrameWindow(title, device.width, device.height);
    if (!device.window) {
        return 0;
    }
    NoteClientSize();
    device.opened = true;
    return 1;
}

bool SetAnyDisplayMode()
{
    for (const DWORD depth : DISPLAY_DEPTHS) {
        if (SUCCEEDED(device.directDraw->SetDisplayMode(DWORD(device.width), DWORD(device.height), depth))) {
            return true;
        }
    }
    return false;
}

bool TryCreatePrimary(DWORD flags, DWORD backBufferCount, DWORD caps)
{
    DDSURFACEDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = flags;
    description.dwBackBufferCount = backBufferCount;
    description.ddsCaps.dwCaps = caps;
    IDirectDrawSurface* primary = nullptr;
    if (FAILED(device.directDraw->CreateSurface(&description, &primary, nullptr)) || !primary) {
        return false;
    }
    device.primary = primary;
    return true;
}

// A flipping chain with two back buffers, else one; else a lone surface,
// which has no back buffer to draw into.
bool CreatePrimary()
{
    constexpr DWORD chainFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    constexpr DWORD chainCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_VIDEOMEMORY;
    return TryCreatePrimary(chainFlags, 2, chainCaps) || TryCreatePrimary(chainFlags, 1, chainCaps) ||
           TryCreatePrimary(DDSD_CAPS, 0, DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY);
}

bool FindBackBuffer()
{
    DDSCAPS caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    IDirectDrawSurface* backBuffer = nullptr;
    if (FAILED(device.primary->GetAttachedSurface(&caps, &backBuffer)) || !backBuffer) {
        return false;
    }
    device.backBuffer = backBuffer;
    return true;
}

bool SelectConverter()
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof format;
    if (FAILED(device.primary->GetPixelFormat(&format)) || !(format.dwFlags & DDPF_RGB)) {
        return false;
    }
    device.converter = pelk::detail::BindRowConverter(static_cast<int>(format.dwRGBBitCount), format.dwRBitMask,
                                                      format.dwGBitMask, format.dwBBitMask);
    return device.converter != nullptr;
}

// Rows and columns the lock can take: never more than the locked surface
// holds, whatever size the display mode was asked for.
std::pair<int, int> DrawableSize(const DDSURFACEDESC& locked)
{
    int columns = device.width;
    int rows = device.height;
    if (locked.dwFlags & DDSD_WIDTH) {
        columns = static_cast<int>(std::min<long long>(columns, locked.dwWidth));
    }
    if (locked.dwFlags & DDSD_HEIGHT) {
        rows = static_cast<int>(std::min<long long>(rows, locked.dwHeight));
    }
    return {columns, rows};
}

// A character the layout and the input method typed, one UTF-16 unit of it
// (taken in the wide form, whatever the window's own). Control characters
// (Backspace, Enter, Escape) are keys, not text.
void RecordTypedUnit(WPARAM unit)
{
    static pelk::detail::Utf16Units units;
    if (unit < 0x20 || unit == 0x7F) {
        return;
    }
    std::string typed;
    units.Append(typed, static_cast<char16_t>(unit));
    pelk::detail::RecordTypedText(typed.data(), typed.size());
}

} // namespace

// ---- the four operations

int OpenDisplay(const char* title, int width, int height)
{
    device.width = width;
    device.height = height;
    pelk::detail::SetPointerToFrame(PointerOnDisplay);
    NoteRefreshRate();
    if (pelk::detail::WindowedAsked()) {
        return OpenWindowed(title);
    }
    if (!LoadDirectDraw()) {
        return 0;
    }
    CreateDisplayWindow(title);
    if (FAILED(device.directDraw->SetCooperativeLevel(device.window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN))) {
        return 0;
    }
    if (!SetAnyDisplayMode() || !CreatePrimary() || !FindBackBuffer() || !SelectConverter()) {
        return 0;
    }
    SwitchScreenSaver(false);
    device.screenSaverOff = true;
    device.opened = true;
    pelk::detail::NoteDisplaySize(width, height);
    return 1;
}

int ShowFrame(const std::uint32_t* frame)
{
    MSG message;
    while (PeekMessageW(&message, device.window, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        if (message.message == WM_CHAR) {
            RecordTypedUnit(message.wParam);
        }
        DispatchMessageW(&message);
    }
    if (device.opened) {
        pelk::detail::PollXInputPads();
        pelk::detail::FollowPointerRequests(device.window, device.windowed && !device.fullScreenWindow,
                                            device.appActive != 0);
    }
    if (!device.opened || !device.appActive || !frame) {
        Sleep(1);
        return 1;
    }
    if (device.windowed) {
        const bool drawn = pelk::detail::DrawFrameInWindow(device.window, frame, device.width, device.height);
        Sleep(0);
        return drawn ? 1 : 0;
    }

    device.primary->Restore();
    DDSURFACEDESC locked{};
    locked.dwSize = sizeof locked;
    if (FAILED(device.backBuffer->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr))) {
        return 0;
    }
    const auto [columns, rows] = DrawableSize(locked);
    const std::uint32_t* source = frame;
    auto* destination = static_cast<unsigned char*>(locked.lpSurface);
    for (int row = 0; row < rows; ++row) {
        device.converter(source, destination, columns);
        source += device.width;
        destination += static_cast<std::ptrdiff_t>(locked.lPitch);
    }
    device.backBuffer->Unlock(locked.lpSurface);
    if (device.verticalSync) {
        device.directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
    }
    device.primary->Flip(nullptr, DDFLIP_WAIT);
    Sleep(0);
    return 1;
}

// DirectDraw's full screen waits for the vertical blank before each flip;
// the GDI window has none to wait for.
int SetDisplayVerticalSync(bool sync)
{
    device.verticalSync = device.opened && !device.windowed && sync;
    return device.verticalSync ? 1 : 0;
}

// The window switches between its framed form and one covering the monitor.
// DirectDraw's exclusive mode is chosen at opening and has no window to go
// back to.
int SetDisplayFullScreen(bool fullScreen)
{
    if (!device.opened) {
        return 0;
    }
    if (!device.windowed) {
        return fullScreen ? 1 : 0;
    }
    if (fullScreen && !device.fullScreenWindow) {
        pelk::detail::EnterWindowFullScreen(device.window, &device.windowedPlacement);
    } else if (!fullScreen && device.fullScreenWindow) {
        pelk::detail::LeaveWindowFullScreen(device.window, device.windowedPlacement);
    }
    device.fullScreenWindow = fullScreen;
    return 1;
}

// Each handle is forgotten before it is given back, so a message sent to the
// window meanwhile finds the device already closed.
void CloseDisplay()
{
    device.opened = false;
    pelk::detail::StopXInputPads();
    device.windowed = false;
    device.fullScreenWindow = false;
    device.verticalSync = false;
    pelk::detail::SetPointerToFrame(nullptr);
    pelk::detail::ForgetPointerRequests();
    device.converter = nullptr;
    device.backBuffer = nullptr;
    if (IDirectDrawSurface* primary = std::exchange(device.primary, nullptr)) {
        primary->Release();
    }
    if (IDirectDraw* directDraw = std::exchange(device.directDraw, nullptr)) {
        directDraw->RestoreDisplayMode();
        directDraw->SetCooperativeLevel(device.window, DDSCL_NORMAL);
        directDraw->Release();
    }
    if (HWND window = std::exchange(device.window, nullptr)) {
        DestroyWindow(window);
    }
    device.appActive = 0; // a new window is inactive until the system says otherwise
    if (HMODULE module = std::exchange(device.module, nullptr)) {
        FreeLibrary(module);
    }
    if (std::exchange(device.screenSaverOff, false)) {
        SwitchScreenSaver(true);
    }
}
