#pragma once

#include <algorithm>
#include <cstdint>

// Where a full-screen device (SDL's window, the web page's canvas) puts the
// frame: scaled by the largest whole factor that fits, centred, the rest black
// bars; a frame larger than the window is shrunk to fit it, its shape kept.
// The same math maps the pointer back to frame pixels. Platform-free, so it
// is tested alone.
namespace pelk::detail {

struct Viewport {
    int x;     // left edge of the shown frame in the window
    int y;     // top edge
    int scale; // whole factor, at least 1 (1 also for a frame shrunk to fit)
    int frameWidth;
    int frameHeight;
    int width; // the frame's size in the window
    int height;

    int Width() const { return width; }
    int Height() const { return height; }
};

struct FramePoint {
    int x;
    int y;
};

// A window with no room yet (a size of 0) gets the frame at scale 1, centred.
inline Viewport FitFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight)
{
    frameWidth = std::max(frameWidth, 0);
    frameHeight = std::max(frameHeight, 0);
    Viewport viewport{0, 0, 1, frameWidth, frameHeight, frameWidth, frameHeight};
    if (frameWidth > 0 && frameHeight > 0) {
        const int whole = std::min(windowWidth / frameWidth, windowHeight / frameHeight);
        if (whole >= 1) {
            viewport.scale = whole;
            viewport.width = frameWidth * whole;
            viewport.height = frameHeight * whole;
        } else if (windowWidth > 0 && windowHeight > 0) {
            // The side that overflows most decides; products in 64 bits.
            const std::int64_t wide = std::int64_t(windowWidth) * frameHeight;
            const std::int64_t tall = std::int64_t(windowHeight) * frameWidth;
            viewport.width =
                wide <= tall ? windowWidth : static_cast<int>(std::max<std::int64_t>(tall / frameHeight, 1));
            viewport.height =
                wide <= tall ? static_cast<int>(std::max<std::int64_t>(wide / frameWidth, 1)) : windowHeight;
        }
    }
    viewport.x = (windowWidth - viewport.Width()) / 2;
    viewport.y = (windowHeight - viewport.Height()) / 2;
    return viewport;
}

// Window coordinate to frame coordinate, clamped to the frame: on the bars
// the pointer sits on the nearest edge, as on a display of the frame's size.
inline int ToFrameAxis(int window, int origin, int shown, int frameSize)
{
    if (shown <= 0) {
        return 0;
    }
    const std::int64_t frame = (std::int64_t(window) - origin) * frameSize / shown;
    return static_cast<int>(std::clamp<std::int64_t>(frame, 0, std::max(frameSize - 1, 0)));
}

inline FramePoint ToFrame(const Viewport& viewport, int windowX, int windowY)
{
    return {ToFrameAxis(windowX, viewport.x, viewport.Width(), viewport.frameWidth),
            ToFrameAxis(windowY, viewport.y, viewport.Height(), viewport.frameHeight)};
}

} // namespace pelk::detail
