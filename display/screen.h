#pragma once

#include <cstdint>
#include <functional>

// The process's one display. All state is class-wide; the object made by Open
// is only a handle. Present paces the frames, optionally captures them to
// numbered TGA files and hands them to the display device. Before Open (and
// after Close) the pixel operations touch nothing and GetPixel gives 0;
// Present and PresentPixels pace, capture and show nothing, and let the
// device process its pending events (input recorded then reaches the next
// Poll), returning 1 as a display that never opened does. SetSource and
// SetFrameRate take effect, until Open resets them.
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

    // 1 while frames reach a display: the screen is open and its display
    // device opened. 0 before Open, after Close, and when the device failed
    // to open (the screen then runs on without one, presenting nothing).
    static int DisplayOpen();

    // (x, y) must lie inside the frame: unchecked in release builds; in
    // builds without NDEBUG a point outside ends the program with a message
    // naming the call and the point.
    static void PutPixel(int x, int y, std::uint32_t value);
    static std::uint32_t GetPixel(int x, int y);
    static void Clear(std::uint32_t value);
    static void Erase();

    // 0 turns pacing off: Present then returns at once, which is what tests
    // of a program want (frames as fast as it draws them). A negative rate
    // turns it off too.
    static void SetFrameRate(int framesPerSecond);
    static void WaitFrame();

    // The last frame's length: seconds from the release of the frame before
    // it to its own, by Present or PresentPixels, on the millisecond frame
    // clock; 0 until two frames have been released since Open.
    static double FrameSeconds();
    // Frames released by Present and PresentPixels since Open.
    static int FrameCount();

    // Paces the frames at a rate given to the microsecond, in place of
    // SetFrameRate's whole-millisecond interval (until either is called
    // again): each frame is released at its deadline, one interval after the
    // previous deadline, so the frames keep the rate however late each one
    // was drawn; a frame more than a whole interval late is released at once
    // and the deadlines start afresh from it. SetSleepPacing sleeps to just
    // before each deadline as it does for SetFrameRate. 0 turns pacing off;
    // rates beyond 0.1 to 1000 are brought into that range, and a negative
    // or non-finite rate is refused (the pacing stays as it was), each with
    // a message on stderr. Returns the rate now paced, 0 for none. Open and
    // Close turn it off.
    static double SetPreciseFrameRate(double framesPerSecond);
    // The last frame's length in seconds, measured on the microsecond clock
    // from release to release whatever the pacing (none included); 0 until
    // two frames have been released since Open.
    static double MeasuredFrameSeconds();
    // Non-zero: FrameSeconds and MeasuredFrameSeconds give these seconds for
    // every frame, so motion that follows them is the same on every run (as
    // tests want); 0 (the default) gives back the measured lengths. A
    // negative or non-finite length is refused with a message on stderr.
    // Returns 1 when taken. Kept across Close.
    static int SetFixedFrameSeconds(double seconds);

    // Captures (captureFrames at Open) go to folder/iN.tga; none or "" (the
    // default) is the working directory. Kept across Close.
    static void SetCaptureFolder(const char* folder);
    // Non-zero: every captured pixel's fourth byte is 255 (SaveOpaqueTGA), so
    // viewers that honour alpha show the captures; zero (the default): the
    // pixel's own high byte, 0 for every ordinary pixel. Kept across Close.
    static void SetOpaqueCaptures(int opaque);
    // Captures since Open that could not be written; each left no file (an
    // earlier file of its name stays as it was), and its frame was shown.
    static int CaptureFailures();

    // Non-zero: WaitFrame sleeps until shortly before each deadline and busy
    // waits only the rest, so frames are released as with the plain busy
    // wait without keeping a core busy. Zero (the default): busy wait only.
    // Close turns it off.
    static void SetSleepPacing(int sleep);

    // Called when the window system asks to close the display (its close
    // box, Alt+F4, the window manager's close): non-zero lets the close go on
    // as without a handler (the device closes and the process ends with exit
    // code 0); zero keeps the display and the program running, to end its
    // loop, save and Close, or to ignore the request. Every later request
    // calls it again. An empty handler (the default) gives the ending back.
    // Kept across Close.
    static void OnCloseRequest(std::function<int()> handler);

    // The size in pixels of what the frame is shown in (the window's
    // drawable, high-DPI pixels included, or the screen) as the device last
    // told it: 0 x 0 before it has, while minimised and after Close. The
    // in-memory device tells only the sizes a test posts.
    static int DisplayWidth();
    static int DisplayHeight();
    // The factor the frame is shown at in it: a whole factor, or less than 1
    // for a frame shrunk to fit; 0 while either size is 0.
    static double DisplayScale();
    // Called by Present and PresentPixels, once the device has processed its
    // events, with the display's size when it differs from the size last
    // delivered (0 x 0 at Open): many changes between two frames give one
    // call, with the last size. An empty handler (the default) calls nothing.
    // Kept across Close.
    static void OnDisplayResize(std::function<void(int width, int height)> handler);

    // Switches the open display to full screen (non-zero) or to a resizable
    // window (zero) at run time, the window coming back at the size and
    // place it had before full screen. Returns 1 when the display is in that
    // mode, 0 when none is open, the device has one mode only (DirectDraw's
    // exclusive full screen) or the system refused (a web page is given
    // full screen only shortly after a user's key or click): nothing
    // changes then.
    static int SetFullScreen(int fullScreen);

    // Non-zero: every frame waits for the display's vertical blank where the
    // device has one (SDL's renderer, the web page's animation frame,
    // DirectDraw's full screen), so none tears, and the display paces the
    // frames: SetFrameRate's and SetPreciseFrameRate's pacing waits for
    // nothing meanwhile. Zero (the default) leaves the pacing to the frame
    // clock. Asked before Open, it is carried out at Open; kept across
    // Close. Returns 1 when the open display now waits for its vertical
    // blank, 0 otherwise (none open, or none to wait for: the frame clock
    // then paces as without the call).
    static int SetVerticalSync(int sync);
    // The open display's refresh rate in hertz as its device reports it; 0
    // when it does not (the in-memory device, the web page) or none is open.
    static double DisplayRefreshRate();

    // Non-zero: the next Open shows the frame in a resizable window instead
    // of full screen (the default) on the SDL and Windows devices; so does the
    // environment variable PELK_WINDOWED=1 for any program. Other devices
    // keep their own way of showing frames. Kept across Close.
    static void SetWindowed(int windowed);

    static std::uint32_t* CurrentFrame() { return source ? source : frame; }

    // The format of captured frames: i<n>.tga (the default; see
    // SetOpaqueCaptures) or i<n>.png, in the capture folder. Any other value
    // changes nothing; the format is kept across Close. Returns the format
    // now used.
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
    static int windowed;

private:
    PELKScreen() = default;
    // The handle Open hands out, kept across Close until it is deleted.
    static PELKScreen* spare;
};
