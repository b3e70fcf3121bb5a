/*
 * Creates the frame's window, paints into it through GDI, maps screen positions back to frame
 * pixels and switches the window to full screen and back. Drawing and mapping both take a fresh
 * layout from the current client area, so a resize needs no notification here. Nothing is kept
 * between calls: the caller holds the window and the placement that entering full screen saves and
 * leaving it needs.
 */
#include "window_gdi_windows.h"

#include <algorithm>

namespace pelk::detail {

namespace {

// Creation, the measuring of the decorations and the return from full screen share this style; if
// they differed, the client area would no longer fit the frame.
constexpr DWORD WINDOW_STYLE = WS_OVERLAPPEDWINDOW;

// A client rectangle starts at 0, 0, so right and bottom are its width and height.
Viewport ClientLayout(HWND window, int width, int height, RECT& client)
{
    client = RECT{};
    GetClientRect(window, &client);
    return FitFrame(width, height, client.right, client.bottom);
}

void FillBlack(HDC dc, int left, int top, int right, int bottom)
{
    // An empty or inverted rectangle would be filled mirrored.
    if (right <= left || bottom <= top) {
        return;
    }
    const RECT area{left, top, right, bottom};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Around the frame only, so no pixel is painted twice and nothing flickers.
void FillBars(HDC dc, const RECT& client, const Viewport& frame)
{
    // The side bars span only the frame's visible rows. A 640 x 480 frame at factor 1 in a 1000 x
    // 700 client sits at 180, 110: bars cover rows 0-110 and 590-700, then columns 0-180 and
    // 820-1000 between them.
    const int top = std::max(frame.y, 0);
    const int bottom = std::min(frame.y + frame.Height(), static_cast<int>(client.bottom));
    FillBlack(dc, 0, 0, client.right, frame.y);
    FillBlack(dc, 0, frame.y + frame.Height(), client.right, client.bottom);
    FillBlack(dc, 0, top, frame.x, bottom);
    FillBlack(dc, frame.x + frame.Width(), top, client.right, bottom);
}

} // namespace

HWND CreateFrameWindow(const char* className, int width, int height)
{
    // The whole primary screen stands in if the work area can't be read.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT decorations{0, 0, 0, 0};
    // Growing an empty rectangle leaves just the borders and title bar: -8, -31, 8, 8 would mean
    // 16 x 39.
    AdjustWindowRectEx(&decorations, WINDOW_STYLE, FALSE, 0);
    const int decorationWidth = decorations.right - decorations.left;
    const int decorationHeight = decorations.bottom - decorations.top;
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;

    const Viewport fit = FitFrame(width, height, workWidth - decorationWidth, workHeight - decorationHeight);
    const int outerWidth = fit.Width() + decorationWidth;
    const int outerHeight = fit.Height() + decorationHeight;
    // Centred, but never with the title bar off the work area.
    const int x = work.left + std::max((workWidth - outerWidth) / 2, 0);
    // With those decorations and a 1920 x 1040 work area, a 640 x 480 frame fits twice: outer size
    // 1296 x 999, placed at 312, 20.
    const int y = work.top + std::max((workHeight - outerHeight) / 2, 0);

    // The class must already be registered under className, or creation fails and null is
    // returned.
    const HWND window = CreateWindowExA(0, className, className, WINDOW_STYLE, x, y, outerWidth, outerHeight, nullptr,
                                        nullptr, nullptr, nullptr);
    if (window) {
        ShowWindow(window, SW_SHOWNORMAL);
    }
    return window;
}

bool DrawFrameInWindow(HWND window, const std::uint32_t* frame, int width, int height)
{
    RECT client;
    const Viewport layout = ClientLayout(window, width, height, client);
    const HDC dc = GetDC(window);
    if (!dc) {
        return false;
    }
    FillBars(dc, client, layout);
    // 0x00RRGGBB in memory is the B, G, R, unused order of a 32-bit DIB;
    // the negative height puts row 0 at the top.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    const int lines = StretchDIBits(dc, layout.x, layout.y, layout.Width(), layout.Height(), 0, 0, width, height, frame,
                                    &format, DIB_RGB_COLORS, SRCCOPY);
    ReleaseDC(window, dc);
    return lines > 0;
}

FramePoint ScreenToFrame(HWND window, int width, int height, int x, int y)
{
    POINT point{x, y};
    ScreenToClient(window, &point);
    RECT client;
    return ToFrame(ClientLayout(window, width, height, client), point.x, point.y);
}

LRESULT SetWindowCursor(HWND window, WPARAM wParam, LPARAM lParam, bool shown)
{
    // The low word is the hit-test result, which tells the client area from borders and title bar.
    if (LOWORD(lParam) != HTCLIENT) {
        return DefWindowProcA(window, WM_SETCURSOR, wParam, lParam);
    }
    SetCursor(shown ? LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)) : nullptr);
    return TRUE;
}

void EnterWindowFullScreen(HWND window, WINDOWPLACEMENT* windowed)
{
    // The call fails unless length is set, and the placement must be read before the style and
    // size change.
    windowed->length = sizeof *windowed;
    GetWindowPlacement(window, windowed);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcMonitor;
    // The style is a bit mask that the call takes as a signed long.
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE));
    // SWP_FRAMECHANGED makes the system recompute the frame; without it the old borders could
    // linger after the style change.
    SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void LeaveWindowFullScreen(HWND window, const WINDOWPLACEMENT& windowed)
{
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(WINDOW_STYLE | WS_VISIBLE));
    SetWindowPlacement(window, &windowed);
    // Size, place and stacking stay as the placement set them, the zeros being ignored; this call
    // only applies the restored style's frame.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

} // namespace pelk::detail
