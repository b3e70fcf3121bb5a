#pragma once

#include <algorithm>

// Where a full-screen device (SDL's window, the web page's canvas) puts the
// frame: scaled by the largest whole factor that fits, centred, the rest black
// bars. The same math maps the pointer back to frame pixels. Platform-free, so
// it is tested alone.
namespace pelk::detail {

struct Viewport {
    int x;     // left edge of the scaled frame in the window (negative: cropped)
    int y;     // top edge
    int scale; // whole factor, at least 1
    int frameWidth;
    int frameHeight;

    int Width() const { return frameWidth * scale; }
    int Height() const { return frameHeight * scale; }
};

struct FramePoint {
    int x;
    int y;
};

// A window smaller than the frame still shows it at scale 1, centred and cropped.
inline Viewport FitFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight)
{
    frameWidth = std::max(frameWidth, 0);
    frameHeight = std::max(frameHeight, 0);
    int scale = 1;
    if (frameWidth > 0 && frameHeight > 0) {
        scale = std::max(1, std::min(windowWidth / frameWidth, windowHeight / frameHeight));
    }
    Viewport viewport{0, 0, scale, frameWidth, frameHeight};
    viewport.x = (windowWidth - viewport.Width()) / 2;
    viewport.y = (windowHeight - viewport.Height()) / 2;
    return viewport;
}

// Window coordinate to frame coordinate, clamped to the frame: on the bars
// the pointer sits on the nearest edge, as on a display of the frame's size.
inline int ToFrameAxis(int window, int origin, int scale, int frameSize)
{
    return std::clamp((window - origin) / scale, 0, std::max(frameSize - 1, 0));
}

inline FramePoint ToFrame(const Viewport& viewport, int windowX, int windowY)
{
    return {ToFrameAxis(windowX, viewport.x, viewport.scale, viewport.frameWidth),
            ToFrameAxis(windowY, viewport.y, viewport.scale, viewport.frameHeight)};
}

} // namespace pelk::detail
