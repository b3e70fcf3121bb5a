// The display device on SDL2: a full-screen window at the desktop's
// resolution showing the frame scaled by a whole factor, and the window's
// input recorded into the input layer's registries. Sections: state,
// opening, events, the three operations.
#include "../../display/row_converters.h"
#include "../../display/viewport.h"
#include "../port.h"
#include "keymap_sdl.h"

#include "../../detail/current_registries.h"

#include <SDL.h>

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
    bool usable = false;    // every step of OpenDisplay succeeded
    bool appActive = false; // the window has the keyboard focus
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
    if (declared("DISPLAY"))
        drivers = "x11";
    if (declared("WAYLAND_DISPLAY"))
        drivers += drivers.empty() ? "wayland" : ",wayland";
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Report(std::string("no se puede abrir la pantalla: ") + SDL_GetError());
        return false;
    }
    device.videoStarted = true;
    return true;
}

// Titles are Latin-1; SDL takes UTF-8.
std::string Utf8FromLatin1(const char* text)
{
    std::string utf8;
    for (; text && *text; ++text) {
        const auto byte = static_cast<unsigned char>(*text);
        if (byte < 0x80) {
            utf8 += static_cast<char>(byte);
        } else {
            utf8 += static_cast<char>(0xC0 | byte >> 6);
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

RowConverter ConverterFor(Uint32 format)
{
    int bitCount = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bitCount, &red, &green, &blue, &alpha))
        return nullptr;
    return SelectRowConverter(bitCount, red, green, blue);
}

// A streaming texture in the first of the renderer's own formats that a
// converter serves: SDL then converts nothing behind our back, and each row
// goes from the frame straight into the locked texture.
SDL_Texture* CreateFrameTexture(int width, int height)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(device.renderer, &info) != 0)
        return nullptr;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (ConverterFor(info.texture_formats[i]))
            return SDL_CreateTexture(device.renderer, info.texture_formats[i], SDL_TEXTUREACCESS_STREAMING, width,
                                     height);
    }
    return nullptr;
}

int Open(const char* title, int width, int height)
{
    if (!StartVideo())
        return 0;
    device.window = SDL_CreateWindow(Utf8FromLatin1(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_HIDDEN);
    if (!device.window)
        return 0;
    // No SDL_RENDERER_PRESENTVSYNC: the screen's frame clock does the pacing.
    device.renderer = SDL_CreateRenderer(device.window, -1, 0);
    if (!device.renderer)
        return 0;
    device.texture = CreateFrameTexture(width, height);
    if (!device.texture)
        return 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(device.texture, &format, nullptr, nullptr, nullptr) != 0)
        return 0;
    device.converter = ConverterFor(format);
    if (!device.converter)
        return 0;
    // The frame's high byte is not alpha: formats with an alpha channel are copied as they are.
    SDL_SetTextureBlendMode(device.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(device.texture, SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(device.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    // Shown only now: a GL renderer replaces the window it was given, and a
    // failed opening shows nothing at all.
    SDL_ShowWindow(device.window);
    SDL_ShowCursor(SDL_DISABLE);
    device.appActive = (SDL_GetWindowFlags(device.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    device.usable = true;
    return 1;
}

// ---- events

[[noreturn]] void CloseAndExit()
{
    CloseDisplay();
    std::exit(0);
}

pelk::detail::Viewport ViewportIn(int windowWidth, int windowHeight)
{
    return pelk::detail::FitFrame(device.width, device.height, windowWidth, windowHeight);
}

// Pointer positions arrive in window coordinates and are recorded in frame pixels.
void RecordPosition(cMouse& mouse, int windowX, int windowY)
{
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(device.window, &windowWidth, &windowHeight);
    const pelk::detail::FramePoint point =
        pelk::detail::ToFrame(ViewportIn(windowWidth, windowHeight), windowX, windowY);
    mouse.SetPosition(point.x, point.y);
}

// Left is button 0 and right button 1; other buttons only move the pointer.
void RecordButton(cMouse& mouse, const SDL_MouseButtonEvent& event)
{
    RecordPosition(mouse, event.x, event.y);
    const int button = event.button == SDL_BUTTON_LEFT ? 0 : event.button == SDL_BUTTON_RIGHT ? 1 : -1;
    if (button < 0)
        return;
    if (event.type == SDL_MOUSEBUTTONDOWN)
        mouse.RecordButtonDown(button);
    else
        mouse.RecordButtonUp(button);
}

void RecordKey(cKeyboard& keyboard, const SDL_KeyboardEvent& event)
{
    const bool numLock = (event.keysym.mod & KMOD_NUM) != 0;
    const int key = pelk::detail::VirtualKeyFromUsage(event.keysym.scancode, numLock);
    if (!key)
        return;
    if (event.type == SDL_KEYDOWN)
        keyboard.RecordKeyDown(key);
    else
        keyboard.RecordKeyUp(key);
}

// Into the current input layer's registries; without a layer there is
// nowhere to record.
void RecordInput(const SDL_Event& event)
{
    cKeyboard* const keyboard = pelk::detail::CurrentKeyboard();
    cMouse* const mouse = pelk::detail::CurrentMouse();
    if (!keyboard || !mouse)
        return;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: RecordKey(*keyboard, event.key); break;
    case SDL_MOUSEMOTION: RecordPosition(*mouse, event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: RecordButton(*mouse, event.button); break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        RecordPosition(*mouse, x, y);
        break;
    }
    default: break;
    }
}

void HandleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: CloseAndExit();
    case SDL_WINDOWEVENT_FOCUS_GAINED: device.appActive = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: device.appActive = false; break;
    default: break;
    }
}

// SDL turns SIGINT and SIGTERM into SDL_QUIT, so they end the program here
// like the window manager's close.
void HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: CloseAndExit();
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    default: RecordInput(event); break;
    }
}

void ProcessEvents()
{
    if (!device.videoStarted)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

// Converts the frame row by row straight into the locked texture, then shows
// it scaled over black bars. 0 when the frame could not reach the display.
int DrawFrame(const std::uint32_t* frame)
{
    void* pixels = nullptr;
    int pitch = 0;
    if (!frame || SDL_LockTexture(device.texture, nullptr, &pixels, &pitch) != 0)
        return 0;
    auto* row = static_cast<unsigned char*>(pixels);
    for (int y = 0; y < device.height; ++y, row += pitch)
        device.converter(frame + static_cast<std::size_t>(y) * device.width, row, device.width);
    SDL_UnlockTexture(device.texture);

    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(device.renderer, &outputWidth, &outputHeight);
    const pelk::detail::Viewport viewport = ViewportIn(outputWidth, outputHeight);
    const SDL_Rect target{viewport.x, viewport.y, viewport.Width(), viewport.Height()};
    SDL_RenderClear(device.renderer);
    SDL_RenderCopy(device.renderer, device.texture, nullptr, &target);
    SDL_RenderPresent(device.renderer);
    return 1;
}

} // namespace

// ---- the three operations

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
    if (!device.usable || !device.appActive) {
        SDL_Delay(1);
        return 1;
    }
    return DrawFrame(frame);
}

void CloseDisplay()
{
    device.usable = false;
    device.appActive = false;
    device.converter = nullptr;
    if (device.texture)
        SDL_DestroyTexture(device.texture);
    device.texture = nullptr;
    if (device.renderer)
        SDL_DestroyRenderer(device.renderer);
    device.renderer = nullptr;
    if (device.window)
        SDL_DestroyWindow(device.window);
    device.window = nullptr;
    if (device.videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    device.videoStarted = false;
}
