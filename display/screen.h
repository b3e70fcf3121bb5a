#pragma once

#include <cstdint>

// The process's one display. All state is class-wide; the object made by Open
// is only a handle. Present paces the frames, optionally captures them to
// numbered TGA files and hands them to the display device.
class PELKScreen {
public:
    virtual ~PELKScreen();

    // bitsPerPixel is accepted and not used: the device picks the depth.
    // A second Open while a screen is open changes nothing and returns 1.
    // A frame larger than PELKBuffer::MAX_PIXELS, or one that cannot be
    // allocated, leaves the screen closed and returns 0. Deleting instance
    // closes the screen.
    static int Open(const char* title, int width, int height, int bitsPerPixel, int captureFrames);
    static int Close();

    static int SetSource(std::uint32_t* pixels);
    static int DetachSource();

    static int Present();
    static int PresentPixels(const std::uint32_t* pixels);

    // Unchecked: (x, y) must lie inside the frame.
    static void PutPixel(int x, int y, std::uint32_t value);
    static std::uint32_t GetPixel(int x, int y);
    static void Clear(std::uint32_t value);
    static void Erase();

    static void SetFrameRate(int framesPerSecond);
    static void WaitFrame();

    // Non-zero: WaitFrame sleeps until shortly before each deadline and busy
    // waits only the rest, so frames are released as with the plain busy
    // wait without keeping a core busy. Zero (the default): busy wait only.
    // Close turns it off.
    static void SetSleepPacing(int sleep);

    static std::uint32_t* CurrentFrame() { return source ? source : frame; }

    // The format of captured frames: numbered files i<n>.tga (the default)
    // or i<n>.png. Any other value changes nothing; the format is kept across
    // Close. Returns the format now used.
    static constexpr int CAPTURE_TGA = 0;
    static constexpr int CAPTURE_PNG = 1;
    static int SetCaptureFormat(int format);

    static PELKScreen* instance;
    static int width;
    static int height;
    static std::uint32_t* frame;
    static std::uint32_t* source;
    static int captureFrames;
    static int captureCount;
    static int captureFormat;
    static std::uint32_t frameInterval;
    static std::uint32_t lastFrameTime;
    static int sleepPacing;

private:
    PELKScreen() = default;
    // The handle Open hands out, kept across Close until it is deleted.
    static PELKScreen* spare;
};
