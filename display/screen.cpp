/*
 * Keeps the process's one screen as class-wide state: the frame's pixels, the pacing clocks, the
 * capture settings and the last size and rate told by the display device. Open allocates the frame
 * and starts the device, drawing goes through CurrentFrame, and Present or PresentPixels ends each
 * frame. Ending a frame runs in a fixed order: WaitFrame fixes the release time, NoteRelease turns
 * it into frame lengths, Present writes a capture if asked, and ShowAndTellSize hands the pixels
 * to the device and reports a changed size. The device answers through NoteDisplaySize,
 * NoteDisplayRefreshRate and CloseRequestAccepted. Close resets what belongs to one open screen
 * and keeps the program's settings and handlers for the next Open.
 */
#include "screen.h"

#include "../detail/clocks.h"
#include "../drawing/buffer.h"
#include "../drawing/pixel_check.h"
#include "../drawing/pixel_kernels.h"
#include "../image_files/png_writer.h"
#include "../image_files/tga_writer.h"
#include "../port/close_request.h"
#include "../port/display_size.h"
#include "../port/port.h"
#include "precise_pacing.h"
#include "viewport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

PELKScreen* PELKScreen::instance = nullptr;
int PELKScreen::width = 0;
int PELKScreen::height = 0;
std::uint32_t* PELKScreen::frame = nullptr;
std::uint32_t* PELKScreen::source = nullptr;
int PELKScreen::captureFrames = 0;
int PELKScreen::captureCount = 0;
int PELKScreen::captureFormat = PELKScreen::CAPTURE_TGA;
std::uint32_t PELKScreen::frameInterval = 0;
std::uint32_t PELKScreen::lastFrameTime = 0;
PELKScreen* PELKScreen::spare = nullptr;
int PELKScreen::sleepPacing = 0;
int PELKScreen::windowed = 0;

namespace {

// State beside the class-wide fields, for the operations that report on the
// display, the frames and the captures.
int displayOpen = 0;
int captureFailures = 0;
int frameCount = 0;
double frameSeconds = 0;
std::uint32_t lastRelease = 0;
pelk::detail::PrecisePacing precisePacing;
// The release time on the microsecond clock, written by WaitFrame; NoteRelease reads it only while
// precise pacing is on.
std::uint64_t preciseRelease = 0;
std::uint64_t lastMeasuredRelease = 0;
double measuredSeconds = 0;
double fixedSeconds = 0;
std::function<int()> closeHandler;
struct Size {
    int width = 0;
    int height = 0;
    bool operator!=(const Size& other) const { return width != other.width || height != other.height; }
};
Size displaySize;
double refreshRate = 0;
bool verticalSyncAsked = false; // kept across Close
bool verticalSyncOn = false;    // the open display waits for its vertical blank
Size deliveredSize;
std::function<void(int, int)> resizeHandler;
std::string captureFolder;
bool opaqueCaptures = false;

// Both factors are widened before multiplying, so the product is not formed in int. It is 0 while
// the screen is closed, because Close zeroes both sizes.
std::size_t PixelCount()
{
    return static_cast<std::size_t>(PELKScreen::width) * static_cast<std::size_t>(PELKScreen::height);
}

// Notes a frame's release; WaitFrame has read the clock when pacing is on.
void NoteRelease()
{
    // With pacing on, the time WaitFrame settled on is reused, so the measured length matches the
    // paced one instead of including a second clock read.
    const std::uint32_t now =
        PELKScreen::frameInterval != 0 ? PELKScreen::lastFrameTime : pelk::detail::FrameMilliseconds();
    // The unsigned difference survives a wrap of the clock: releases at 1000 and 1016 give 0.016
    // s. The first frame after Open has no predecessor and gets 0, which is why frameCount is
    // raised only at the end, after both lengths have tested it.
    frameSeconds = frameCount > 0 ? (now - lastRelease) / 1000.0 : 0.0;
    lastRelease = now;
    const std::uint64_t nowMicroseconds = precisePacing.On() ? preciseRelease : pelk::detail::FrameMicroseconds();
    measuredSeconds = frameCount > 0 ? double(nowMicroseconds - lastMeasuredRelease) / 1e6 : 0.0;
    lastMeasuredRelease = nowMicroseconds;
    ++frameCount;
}

// Shows the frame, then tells the resize handler of a size the device
// reported while processing its events.
int ShowAndTellSize(const std::uint32_t* pixels)
{
    const int shown = ShowFrame(pixels);
    if (displaySize != deliveredSize) {
        // Recorded before the handler runs, so a handler that itself presents a frame is not told
        // the same size again.
        deliveredSize = displaySize;
        if (resizeHandler) {
            // A copy: the handler may set another.
            const auto handler = resizeHandler;
            handler(deliveredSize.width, deliveredSize.height);
        }
    }
    return shown;
}

// A separator is added only where the folder lacks one: "shots" and "shots/" both give
// shots/i7.tga for number 7, and an empty folder gives i7.tga.
std::string CapturePath(int number, const char* extension)
{
    std::string path = captureFolder;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') {
        path += '/';
    }
    return path + "i" + std::to_string(number) + extension;
}

// (x, y) inside the frame: checked only in builds without NDEBUG.
void CheckPoint([[maybe_unused]] const char* operation, [[maybe_unused]] int x, [[maybe_unused]] int y)
{
#ifndef NDEBUG
    pelk::detail::CheckPixelInside(operation, x, y, PELKScreen::width, PELKScreen::height);
#endif
}

} // namespace

PELKScreen::~PELKScreen()
{
    // Close does not touch spare, so it is cleared separately below; the next Open then makes a
    // new handle instead of handing out the deleted one.
    if (instance == this) {
        Close();
    }
    if (spare == this) {
        spare = nullptr;
    }
}

int PELKScreen::Open(const char* title, int frameWidth, int frameHeight, int /*bitsPerPixel*/, int framesToCapture)
{
    if (instance) {
        return 1;
    }
    // Negative sizes count as 0. An empty frame still opens, since allocating an array of length 0
    // gives a non-null pointer.
    frameWidth = std::max(frameWidth, 0);
    frameHeight = std::max(frameHeight, 0);
    // Multiplied in 64 bits: 65536 x 65536 would overflow an int and could slip past the limit.
    if (std::int64_t(frameWidth) * frameHeight > PELKBuffer::MAX_PIXELS) {
        return 0;
    }
    // The handle is kept from one Open to the next, and a caller may delete it.
    if (!spare) {
        spare = new (std::nothrow) PELKScreen;
    }
    std::uint32_t* const pixels = new (std::nothrow) std::uint32_t[std::size_t(frameWidth) * std::size_t(frameHeight)];
    if (!spare || !pixels) {
        return 0;
    }
    // Both allocations have succeeded here. Until this point no class-wide field but spare has
    // changed, so a failed Open leaves the screen closed.
    instance = spare;
    PELKScreen::width = frameWidth;
    PELKScreen::height = frameHeight;
    frame = pixels;
    source = nullptr;
    frameInterval = 0;
    lastFrameTime = 0;
    precisePacing.Stop();
    PELKScreen::captureFrames = framesToCapture;
    captureCount = 0;
    captureFailures = 0;
    frameCount = 0;
    frameSeconds = 0;
    measuredSeconds = 0;
    // Cleared before OpenDisplay, so a size or rate the device notes while opening is kept. With
    // deliveredSize at 0 x 0, such a size reaches the resize handler at the first frame shown.
    displaySize = deliveredSize = Size{};
    refreshRate = 0;
    displayOpen = OpenDisplay(title, PELKScreen::width, PELKScreen::height) != 0;
    // Asked only when the program asked, so a device is left as it was without the call.
    verticalSyncOn = displayOpen && verticalSyncAsked && SetDisplayVerticalSync(true) != 0;
    return 1;
}

int PELKScreen::Close()
{
    // Works with no screen open too, as deleting a null frame does nothing. The counts of frames
    // and capture failures are left alone and stay readable until the next Open.
    instance = nullptr;
    width = height = 0;
    delete[] frame;
    frame = nullptr;
    source = nullptr;
    frameInterval = 0;
    lastFrameTime = 0;
    precisePacing.Stop();
    SetSleepPacing(0);
    displayOpen = 0;
    verticalSyncOn = false;
    CloseDisplay();
    // Reset after CloseDisplay, so a size noted while the device shuts down does not linger.
    displaySize = deliveredSize = Size{};
    refreshRate = 0;
    return 0;
}

// The caller keeps ownership: Close frees frame and merely forgets source. The buffer must hold
// width x height pixels and outlive its use here, since drawing and Present go to it until it is
// detached. Null has the effect of DetachSource and returns 0.
int PELKScreen::SetSource(std::uint32_t* pixels)
{
    source = pixels;
    return source ? 1 : 0;
}

int PELKScreen::DetachSource()
{
    source = nullptr;
    return 0;
}

int PELKScreen::Present()
{
    WaitFrame();
    // With no screen open there is no frame to capture or show, but the device
    // still processes its pending events (and, not open, sleeps 1 ms).
    if (!instance) {
        ShowFrame(nullptr);
        return 1;
    }
    NoteRelease();
    // captureFrames acts as a switch, not a limit: any non-zero value captures every frame given
    // to Present until the screen is reopened with 0. Such a frame returns 0 whether or not its
    // file was written, and an uncaptured one returns 1.
    if (!captureFrames) {
        ShowAndTellSize(CurrentFrame());
        return 1;
    }
    const bool png = captureFormat == CAPTURE_PNG;
    const std::string path = CapturePath(captureCount, png ? ".png" : ".tga");
    // Counted before the write is tried, so a failed capture leaves a gap in the numbers and later
    // files still match their frames.
    ++captureCount;
    // A capture that cannot be written must not keep the frame from the display.
    const auto save = png ? SavePNG : opaqueCaptures ? SaveOpaqueTGA : SaveTGA;
    if (!save(width, height, CurrentFrame(), path.c_str())) {
        ++captureFailures;
    }
    ShowAndTellSize(CurrentFrame());
    return 0;
}

int PELKScreen::SetCaptureFormat(int format)
{
    if (format == CAPTURE_TGA || format == CAPTURE_PNG) {
        captureFormat = format;
    }
    return captureFormat;
}

// Shows the caller's pixels for this one frame without changing source, and takes no capture even
// when Open asked for captures.
int PELKScreen::PresentPixels(const std::uint32_t* pixels)
{
    WaitFrame();
    if (!instance) {
        return ShowFrame(nullptr) ? 1 : 0; // as Present does
    }
    NoteRelease();
    return ShowAndTellSize(pixels) ? 1 : 0;
}

int PELKScreen::DisplayOpen()
{
    return instance && displayOpen ? 1 : 0;
}

void PELKScreen::PutPixel(int x, int y, std::uint32_t value)
{
    if (!instance) {
        return;
    }
    CheckPoint("PELKScreen::PutPixel", x, y);
    // Rows are stored top to bottom without padding: in a frame 320 wide, (5, 2) is element 2 x
    // 320 + 5 = 645.
    CurrentFrame()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = value;
}

std::uint32_t PELKScreen::GetPixel(int x, int y)
{
    if (!instance) {
        return 0;
    }
    CheckPoint("PELKScreen::GetPixel", x, y);
    return CurrentFrame()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void PELKScreen::Clear(std::uint32_t value)
{
    // The pointer may be non-null with the screen closed, when SetSource was called; PixelCount is
    // then 0 and nothing is written.
    if (std::uint32_t* pixels = CurrentFrame()) {
        pelk::detail::FillPixels(pixels, PixelCount(), value);
    }
}

void PELKScreen::Erase()
{
    if (std::uint32_t* pixels = CurrentFrame()) {
        std::memset(pixels, 0, PixelCount() * sizeof *pixels);
    }
}

// A negative rate would make an interval of weeks: it turns pacing off as 0 does.
void PELKScreen::SetFrameRate(int framesPerSecond)
{
    precisePacing.Stop();
    if (framesPerSecond <= 0) {
        frameInterval = 0;
        return;
    }
    // Whole milliseconds, rounded down: 60 gives 16 ms, or 62.5 frames per second, and a rate
    // above 1000 gives 0, which is no pacing. SetPreciseFrameRate avoids this rounding.
    frameInterval = static_cast<std::uint32_t>(1000 / framesPerSecond);
    // The first wait is measured from this call, not from an older release.
    lastFrameTime = pelk::detail::FrameMilliseconds();
}

void PELKScreen::WaitFrame()
{
    // The device waits for the display: the release is now, for the frame's length.
    if (verticalSyncOn) {
        lastFrameTime = pelk::detail::FrameMilliseconds();
        preciseRelease = pelk::detail::FrameMicroseconds();
        return;
    }
    if (precisePacing.On()) {
        preciseRelease = precisePacing.Wait(sleepPacing != 0);
        return;
    }
    if (frameInterval == 0) {
        return;
    }
    // Busy wait, after a sleep in the sleeping mode; the unsigned difference
    // keeps pacing right across the clock's wrap-around.
    std::uint32_t now = pelk::detail::FrameMilliseconds();
    if (sleepPacing && now - lastFrameTime < frameInterval) {
        pelk::detail::FrameSleepUntil(lastFrameTime + frameInterval);
        now = pelk::detail::FrameMilliseconds();
    }
    while (now - lastFrameTime < frameInterval) {
        now = pelk::detail::FrameMilliseconds();
    }
    // The actual release becomes the new base, so lateness is not made up: a frame released 4 ms
    // late moves the following deadlines by 4 ms.
    lastFrameTime = now;
}

double PELKScreen::FrameSeconds()
{
    return fixedSeconds > 0 ? fixedSeconds : frameSeconds;
}

double PELKScreen::SetPreciseFrameRate(double framesPerSecond)
{
    double used = 0;
    switch (pelk::detail::JudgePreciseRate(framesPerSecond, &used)) {
    case pelk::detail::RateVerdict::REFUSED:
        std::fprintf(stderr,
                     "pelk: PELKScreen::SetPreciseFrameRate: %g imágenes por segundo no es un ritmo válido; el ritmo "
                     "sigue como estaba\n",
                     framesPerSecond);
        // Returns before frameInterval is touched, so a refused rate also leaves SetFrameRate's
        // pacing running.
        return precisePacing.Rate();
    case pelk::detail::RateVerdict::CLAMPED:
        std::fprintf(
            stderr,
            "pelk: PELKScreen::SetPreciseFrameRate: %g imágenes por segundo está fuera de %g a %g; se usan %g\n",
            framesPerSecond, pelk::detail::SLOWEST_PRECISE_RATE, pelk::detail::FASTEST_PRECISE_RATE, used);
        break;
    case pelk::detail::RateVerdict::OFF:
    case pelk::detail::RateVerdict::TAKEN: break;
    }
    // Only one kind of pacing may be set at a time. With the interval at 0, NoteRelease reads the
    // millisecond clock itself.
    frameInterval = 0;
    if (used == 0) {
        precisePacing.Stop();
    } else {
        precisePacing.Start(used, pelk::detail::FrameMicroseconds());
    }
    return precisePacing.Rate();
}

double PELKScreen::MeasuredFrameSeconds()
{
    return fixedSeconds > 0 ? fixedSeconds : measuredSeconds;
}

int PELKScreen::SetFixedFrameSeconds(double seconds)
{
    // The finite test is needed for NaN, which would pass the comparison with 0.
    if (!std::isfinite(seconds) || seconds < 0) {
        std::fprintf(stderr,
                     "pelk: PELKScreen::SetFixedFrameSeconds: %g segundos no es una duración válida; nada cambia\n",
                     seconds);
        return 0;
    }
    fixedSeconds = seconds;
    return 1;
}

int PELKScreen::FrameCount()
{
    return frameCount;
}

void PELKScreen::SetCaptureFolder(const char* folder)
{
    // Null becomes an empty string, because a std::string must not be assigned from a null
    // pointer.
    captureFolder = folder ? folder : "";
}

void PELKScreen::SetOpaqueCaptures(int opaque)
{
    opaqueCaptures = opaque != 0;
}

int PELKScreen::CaptureFailures()
{
    return captureFailures;
}

// Before Open only turning it off is taken: Close turns it off again.
void PELKScreen::SetSleepPacing(int sleep)
{
    const int on = sleep != 0 && instance;
    // The platform is told only of a change, so each switch to fine sleep is matched by one switch
    // back, at the latest in Close.
    if (on != sleepPacing) {
        pelk::detail::PlatformFineSleep(on != 0);
    }
    sleepPacing = on;
}

void PELKScreen::SetWindowed(int asked)
{
    PELKScreen::windowed = asked != 0;
}

void PELKScreen::OnCloseRequest(std::function<int()> handler)
{
    closeHandler = std::move(handler);
}

bool pelk::detail::CloseRequestAccepted()
{
    // Without a handler the request is accepted.
    return !closeHandler || closeHandler() != 0;
}

int PELKScreen::DisplayWidth()
{
    return displaySize.width;
}

int PELKScreen::DisplayHeight()
{
    return displaySize.height;
}

double PELKScreen::DisplayScale()
{
    // Guards the division below and keeps empty sizes from FitFrame.
    if (width <= 0 || height <= 0 || displaySize.width <= 0 || displaySize.height <= 0) {
        return 0;
    }
    const pelk::detail::Viewport shown = pelk::detail::FitFrame(width, height, displaySize.width, displaySize.height);
    // The width alone gives the factor: a frame 320 wide shown 960 wide gives 3.
    return double(shown.Width()) / width;
}

void PELKScreen::OnDisplayResize(std::function<void(int width, int height)> handler)
{
    resizeHandler = std::move(handler);
}

// Only stores the size; the resize handler is called later, from ShowAndTellSize, once ShowFrame
// has returned.
void pelk::detail::NoteDisplaySize(int width, int height)
{
    displaySize = Size{std::max(width, 0), std::max(height, 0)};
}

int PELKScreen::SetVerticalSync(int sync)
{
    // Remembered even with no display open, so that Open can carry it out.
    verticalSyncAsked = sync != 0;
    // The device's answer, not the request, decides whether WaitFrame leaves the waiting to the
    // display. A device that declines leaves the frame clock pacing.
    verticalSyncOn = instance && displayOpen && SetDisplayVerticalSync(verticalSyncAsked) != 0;
    return verticalSyncOn ? 1 : 0;
}

double PELKScreen::DisplayRefreshRate()
{
    return refreshRate;
}

void pelk::detail::NoteDisplayRefreshRate(double hertz)
{
    // Anything but a positive finite rate is stored as 0, the value for an unknown rate.
    refreshRate = std::isfinite(hertz) && hertz > 0 ? hertz : 0;
}

int PELKScreen::SetFullScreen(int fullScreen)
{
    return instance && displayOpen ? SetDisplayFullScreen(fullScreen != 0) : 0;
}
