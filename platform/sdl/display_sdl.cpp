// The display device on SDL2: a full-screen window at the desktop's
// resolution (or, when asked, a resizable window) showing the frame scaled by
// a whole factor, and the window's input recorded into the input layer's
// registries. Alt+Enter switches between the two. Sections: state, opening,
// full screen and windowed, events, the four operations.
#include "../../display/row_converter_kernels.h"
#include "../../display/viewport.h"
#include "../../port/close_request.h"
#include "../../port/display_size.h"
#include "../../port/port.h"
#include "../../port/windowed_request.h"
#include "gamepad_sdl.h"
#include "keymap_sdl.h"

#include "../../input/pointer_receiver.h"
#include "../../input/utf8_text.h"
#include "../../port/input_recording.h"
#include "../../port/input_requests.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// ---- state

struct Device {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    RowConverter converter = nullptr;
    int width = 0;
    int height = 0;
    bool usable = false;                // every step of OpenDisplay succeeded
    bool appActive = false;             // the window has the keyboard focus
    bool windowed = false;              // a resizable window rather than the whole display
    bool enterTaken = false;            // Alt+Enter's Enter went down: its release is ours too
    SDL_Rect windowedPlace{0, 0, 0, 0}; // the window's before full screen; empty: none yet
    int cursorShown = -1;               // as last set: 1 shown, 0 hidden, -1 not yet
    bool pointerHeld = false;           // SDL's relative mode is on
    bool textInput = true;              // SDL's text input is on, as its video starts it
};

Device device;

// ---- opening

void Report(const std::string& why)
{
    std::fprintf(stderr, "pelk: %s\n", why.c_str());
    std::fflush(stderr);
}

// The session's displays as an SDL driver list, in SDL's own order of preference.
std::string SessionVideoDrivers()
{
    auto declared = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    std::string drivers;
    if (declared("DISPLAY")) {
        drivers = "x11";
    }
    if (declared("WAYLAND_DISPLAY")) {
        drivers += drivers.empty() ? "wayland" : ",wayland";
    }
    return drivers;
}

// Left to itself SDL falls back to an invisible offscreen driver when there is
// no display, and its Wayland probe writes its own complaints; so, unless the
// user chose a driver, only the session's real displays are tried.
bool StartVideo()
{
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) {
        const std::string drivers = SessionVideoDrivers();
        if (drivers.empty()) {
            Report("no hay pantalla X11 ni Wayland (DISPLAY y WAYLAND_DISPLAY sin definir)");
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // A window's close reaches the program as SDL_WINDOWEVENT_CLOSE alone,
    // so a close it declines is not followed by an SDL_QUIT that would end it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Report(std::string("no se puede abrir la pantalla: ") + SDL_GetError());
        return false;
    }
    device.videoStarted = true;
    return true;
}

RowConverter ConverterFor(Uint32 format)
{
    int bitCount = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bitCount, &red, &green, &blue, &alpha)) {
        return nullptr;
    }
    return pelk::detail::BindRowConverter(bitCount, red, green, blue);
}

// A streaming texture in the first of the renderer's own formats that a
// converter serves: SDL then converts nothing behind our back, and each row
// goes from the frame straight into the locked texture.
SDL_Texture* CreateFrameTexture(int width, int height)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(device.renderer, &info) != 0) {
        return nullptr;
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (ConverterFor(info.texture_formats[i])) {
            return SDL_CreateTexture(device.renderer, info.texture_formats[i], SDL_TEXTUREACCESS_STREAMING, width,
                                     height);
        }
    }
    return nullptr;
}

// ---- full screen and windowed

// The cursor as the pointer registry asks, or as the mode has it: hidden
// in full screen, shown in a window.
void FollowCursorRequest()
{
    const int shown = pelk::detail::CursorToShow(device.windowed);
    if (shown != device.cursorShown) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        device.cursorShown = shown;
    }
}

// Relative mode holds the pointer in the window, hidden, and reports only motion.
void FollowHoldRequest()
{
    const bool held = pelk::detail::PointerHoldRequested();
    if (held != device.pointerHeld) {
        SDL_SetRelativeMouseMode(held ? SDL_TRUE : SDL_FALSE);
        device.pointerHeld = held;
    }
}

// SDL's text input as the text registry has it: stopped, an input method's
// window and an on-screen keyboard close too.
void FollowTextInputRequest()
{
    const bool on = pelk::detail::TextInputRequested();
    if (on != device.textInput) {
        if (on) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
        device.textInput = on;
    }
}

// The display the window is on (the first before there is a window).
int DisplayIndex()
{
    return device.window ? std::max(SDL_GetWindowDisplayIndex(device.window), 0) : 0;
}

SDL_Rect DisplayBounds()
{
    SDL_Rect bounds{0, 0, device.width, device.height};
    SDL_GetDisplayBounds(DisplayIndex(), &bounds);
    return bounds;
}

// The window's own size in windowed mode: the frame at the largest whole
// factor that leaves room for the window manager's decorations and panels.
SDL_Point WindowedSize()
{
    constexpr int DECORATIONS = 64;
    SDL_Rect usable{0, 0, device.width, device.height};
    SDL_GetDisplayUsableBounds(DisplayIndex(), &usable);
    const int scale =
        pelk::detail::FitFrame(device.width, device.height, usable.w - DECORATIONS, usable.h - DECORATIONS).scale;
    return {std::max(device.width, 1) * scale, std::max(device.height, 1) * scale};
}

// The full-screen window is made borderless at the display's own place and
// size, so it covers the display even where no window manager acts on the
// full-screen request (a bare X server): SDL then believes a size the window
// really has.
void EnterFullScreen()
{
    if (device.windowed) {
        SDL_Rect& place = device.windowedPlace;
        SDL_GetWindowPosition(device.window, &place.x, &place.y);
        SDL_GetWindowSize(device.window, &place.w, &place.h);
    }
    const SDL_Rect bounds = DisplayBounds();
    SDL_SetWindowResizable(device.window, SDL_FALSE);
    SDL_SetWindowBordered(device.window, SDL_FALSE);
    SDL_SetWindowPosition(device.window, bounds.x, bounds.y);
    SDL_SetWindowSize(device.window, bounds.w, bounds.h);
    SDL_SetWindowFullscreen(device.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    device.windowed = false;
    FollowCursorRequest();
}

// Back at the size and place the window had before full screen, or, the
// first time, at the frame's largest whole factor, centred.
void EnterWindowed()
{
    const SDL_Rect& place = device.windowedPlace;
    const bool before = place.w > 0 && place.h > 0;
    const SDL_Point size = before ? SDL_Point{place.w, place.h} : WindowedSize();
    SDL_SetWindowFullscreen(device.window, 0);
    SDL_SetWindowBordered(device.window, SDL_TRUE);
    SDL_SetWindowResizable(device.window, SDL_TRUE);
    SDL_SetWindowSize(device.window, size.x, size.y);
    if (before) {
        SDL_SetWindowPosition(device.window, place.x, place.y);
    } else {
        SDL_SetWindowPosition(device.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    device.windowed = true;
    FollowCursorRequest();
}

void EnterMode(bool windowed)
{
    if (windowed) {
        EnterWindowed();
    } else {
        EnterFullScreen();
    }
}

SDL_Window* CreateWindow(const char* title)
{
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    // Titles are Latin-1; SDL takes UTF-8.
    const std::string utf8 = pelk::detail::Utf8FromLatin1(title);
    if (device.windowed) {
        const SDL_Point size = WindowedSize();
        return SDL_CreateWindow(utf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                flags | SDL_WINDOW_RESIZABLE);
    }
    const SDL_Rect bounds = DisplayBounds();
    return SDL_CreateWindow(utf8.c_str(), bounds.x, bounds.y, bounds.w, bounds.h,
                            flags | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
}

// The pixels the renderer draws into, which on a high-DPI display are more
// than the window's coordinates.
SDL_Point OutputSize()
{
    SDL_Point output{0, 0};
    SDL_GetRendererOutputSize(device.renderer, &output.x, &output.y);
    return output;
}

void TellOutputSize()
{
    const SDL_Point output = OutputSize();
    pelk::detail::NoteDisplaySize(output.x, output.y);
}

int Open(const char* title, int width, int height)
{
    if (!StartVideo()) {
        return 0;
    }
    pelk::detail::StartGamepads();
    device.windowed = pelk::detail::WindowedAsked();
    device.window = CreateWindow(title);
    if (!device.window) {
        return 0;
    }
    // No SDL_RENDERER_PRESENTVSYNC: the screen's frame clock does the pacing.
    device.renderer = SDL_CreateRenderer(device.window, -1, 0);
    if (!device.renderer) {
        return 0;
    }
    device.texture = CreateFrameTexture(width, height);
    if (!device.texture) {
        return 0;
    }
    Uint32 format = 0;
    if (SDL_QueryTexture(device.texture, &format, nullptr, nullptr, nullptr) != 0) {
        return 0;
    }
    device.converter = ConverterFor(format);
    if (!device.converter) {
        return 0;
    }
    // The frame's high byte is not alpha: formats with an alpha channel are copied as they are.
    SDL_SetTextureBlendMode(device.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(device.texture, SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(device.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    // Shown only now: a GL renderer replaces the window it was given (at
    // its windowed size, hence the full screen set again), and a failed
    // opening shows nothing at all.
    EnterMode(device.windowed);
    SDL_ShowWindow(device.window);
    device.appActive = (SDL_GetWindowFlags(device.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    device.usable = true;
    TellOutputSize();
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) == 0) {
        pelk::detail::NoteDisplayRefreshRate(mode.refresh_rate);
    }
    return 1;
}

// ---- events

[[noreturn]] void CloseAndExit()
{
    CloseDisplay();
    std::exit(0);
}

pelk::detail::Viewport ViewportIn(SDL_Point output)
{
    return pelk::detail::FitFrame(device.width, device.height, output.x, output.y);
}

// Pointer positions arrive in window coordinates and are recorded in frame pixels.
void RecordPosition(int windowX, int windowY)
{
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(device.window, &windowWidth, &windowHeight);
    const SDL_Point output = OutputSize();
    if (windowWidth > 0 && windowHeight > 0) {
        windowX = static_cast<int>(std::int64_t(windowX) * output.x / windowWidth);
        windowY = static_cast<int>(std::int64_t(windowY) * output.y / windowHeight);
    }
    const pelk::detail::FramePoint point = pelk::detail::ToFrame(ViewportIn(output), windowX, windowY);
    pelk::detail::RecordPointerPosition(point.x, point.y);
}

// Left, right, middle, back and forward are buttons 0 to 4 (the mouse
// registry takes 0 and 1); others only move the pointer.
int ButtonNumber(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

void RecordButton(const SDL_MouseButtonEvent& event)
{
    RecordPosition(event.x, event.y);
    const int button = ButtonNumber(event.button);
    if (button >= 0) {
        pelk::detail::RecordPointerButton(button, event.type == SDL_MOUSEBUTTONDOWN);
    }
}

// SDL counts a notch as 1.0, positive y away from the user, unless the
// system flips the direction.
void RecordWheel(const SDL_MouseWheelEvent& event)
{
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    RecordPosition(x, y);
    const float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    const auto units = [sign](float notches) {
        const double scaled = double(sign) * notches * PELKWheel::UNITS_PER_NOTCH;
        return static_cast<int>(std::lround(std::clamp(scaled, -1e9, 1e9)));
    };
    pelk::detail::RecordWheel(units(event.preciseX), units(event.preciseY));
}

void RecordMotion(const SDL_MouseMotionEvent& event)
{
    RecordPosition(event.x, event.y);
    pelk::detail::RecordMotion(event.xrel, event.yrel);
}

void RecordKey(const SDL_KeyboardEvent& event)
{
    const bool numLock = (event.keysym.mod & KMOD_NUM) != 0;
    const int key = pelk::detail::VirtualKeyFromUsage(event.keysym.scancode, numLock);
    if (key) {
        pelk::detail::RecordKeyTransition(key, event.type == SDL_KEYDOWN);
    }
}

// What the layout and the input method typed, after the key that typed it.
void RecordText(const SDL_TextInputEvent& event)
{
    pelk::detail::RecordTypedText(event.text, SDL_strlen(event.text));
}

// Into the current input layer's registries; without a layer the recording
// operations record nothing.
void RecordInput(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: RecordKey(event.key); break;
    case SDL_TEXTINPUT: RecordText(event.text); break;
    case SDL_MOUSEMOTION: RecordMotion(event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: RecordButton(event.button); break;
    case SDL_MOUSEWHEEL: RecordWheel(event.wheel); break;
    default: break;
    }
}

void HandleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        if (pelk::detail::CloseRequestAccepted()) {
            CloseAndExit();
        }
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: TellOutputSize(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: device.appActive = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        device.appActive = false;
        pelk::detail::ReleaseHeldInput(); // what SDL itself has not released
        break;
    default: break;
    }
}

// Alt+Enter (the left Alt: the right one is AltGr on the Spanish layout)
// switches between full screen and windowed; its Enter reaches no receiver.
bool TakeSwitchKey(const SDL_KeyboardEvent& event)
{
    if (event.keysym.scancode != SDL_SCANCODE_RETURN) {
        return false;
    }
    if (event.type == SDL_KEYUP) {
        const bool taken = device.enterTaken;
        device.enterTaken = false;
        return taken;
    }
    if (!(event.keysym.mod & KMOD_LALT)) {
        return false;
    }
    if (!event.repeat) {
        EnterMode(!device.windowed);
    }
    device.enterTaken = true;
    return true;
}

// SDL turns SIGINT and SIGTERM into SDL_QUIT, so they end the program here
// like the window manager's close.
void HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: CloseAndExit();
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!device.usable || !TakeSwitchKey(event.key)) {
            RecordInput(event);
        }
        break;
    default:
        if (!pelk::detail::RecordGamepadEvent(event)) {
            RecordInput(event);
        }
        break;
    }
}

void ProcessEvents()
{
    if (!device.videoStarted) {
        return;
    }
    pelk::detail::TellGamepads();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
}

// Converts the frame row by row straight into the locked texture, then shows
// it scaled over black bars. 0 when the texture could not be locked.
int DrawFrame(const std::uint32_t* frame)
{
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(device.texture, nullptr, &pixels, &pitch) != 0) {
        return 0;
    }
    auto* row = static_cast<unsigned char*>(pixels);
    for (int y = 0; y < device.height; ++y, row += pitch) {
        device.converter(frame + static_cast<std::size_t>(y) * static_cast<std::size_t>(device.width), row,
                         device.width);
    }
    SDL_UnlockTexture(device.texture);

    const pelk::detail::Viewport viewport = ViewportIn(OutputSize());
    const SDL_Rect target{viewport.x, viewport.y, viewport.Width(), viewport.Height()};
    SDL_RenderClear(device.renderer);
    SDL_RenderCopy(device.renderer, device.texture, nullptr, &target);
    SDL_RenderPresent(device.renderer);
    return 1;
}

} // namespace

// ---- the four operations

int OpenDisplay(const char* title, int width, int height)
{
    CloseDisplay();
    device.width = width;
    device.height = height;
    return Open(title, width, height);
}

int ShowFrame(const std::uint32_t* frame)
{
    ProcessEvents();
    if (device.usable) {
        FollowCursorRequest();
        FollowHoldRequest();
        FollowTextInputRequest();
    }
    if (!device.usable || !device.appActive || !frame) {
        SDL_Delay(1);
        return 1;
    }
    return DrawFrame(frame);
}

// SDL's renderer presents at the vertical blank (a renderer without one
// waits out the display's refresh interval instead).
int SetDisplayVerticalSync(bool sync)
{
    if (!device.usable || SDL_RenderSetVSync(device.renderer, sync ? 1 : 0) != 0) {
        return 0;
    }
    return sync ? 1 : 0;
}

int SetDisplayFullScreen(bool fullScreen)
{
    if (!device.usable) {
        return 0;
    }
    if (fullScreen == device.windowed) {
        EnterMode(!fullScreen);
    }
    return 1;
}

void CloseDisplay()
{
    device.usable = false;
    device.appActive = false;
    device.enterTaken = false;
    if (device.pointerHeld) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    device.pointerHeld = false;
    device.textInput = true;
    device.cursorShown = -1;
    device.converter = nullptr;
    if (device.texture) {
        SDL_DestroyTexture(device.texture);
    }
    device.texture = nullptr;
    if (device.renderer) {
        SDL_DestroyRenderer(device.renderer);
    }
    device.renderer = nullptr;
    if (device.window) {
        SDL_DestroyWindow(device.window);
    }
    device.window = nullptr;
    pelk::detail::StopGamepads();
    if (device.videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    device.videoStarted = false;
}
