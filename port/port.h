#pragma once

#include <cstddef>
#include <cstdint>

// Everything a port provides, in one place: a new platform defines the
// functions below (platform/README.md says which file set defines which, and
// platform/template/ is a port to start from). The engine reaches the
// operating system and the window system only through them.
//
// What a port may call is declared beside this header, and nothing else of
// the engine's state is a port's to reach: the close request
// (close_request.h), the size it shows the frame at (display_size.h), whether
// to open windowed (windowed_request.h), the recording of input
// (input_recording.h) and of gamepads (gamepad_recording.h), what the
// program asks of the cursor, the pointer and text input (input_requests.h),
// the screen's frames (screen_frames.h) and, for window hooks, the messages
// they decode (window_hook_messages.h).

// The display device. Each device (in-memory, SDL2, DirectDraw, canvas) is a
// file set of its own that defines these four; the build links one of them.
//
// Opens a display for width x height frames titled with title.
// Returns 1 when frames can be shown, 0 otherwise; whatever was made before a
// failure is left for CloseDisplay.
int OpenDisplay(const char* title, int width, int height);

// First processes the pending window and input events (input is recorded
// here); then, while the display is open and the application active, shows
// the width x height frame of 0x00RRGGBB pixels. Returns 1, or 0 when the
// frame could not be written into the display's buffer (locking it failed;
// the frame is dropped). A display that is not open, an inactive application
// or no frame (null) shows nothing: the device sleeps 1 ms and returns 1.
int ShowFrame(const std::uint32_t* frame);

// Gives the display back. Harmless when nothing is open.
void CloseDisplay();

// Switches an open display to full screen (true) or to a window (false),
// the window coming back at the size and place it had before full screen.
// Returns 1 when the display is in that mode, 0 when none is open or the
// device does not have both modes (nothing changes then).
int SetDisplayFullScreen(bool fullScreen);

// Makes the open display's frames wait for its vertical blank (true), so
// none tears and the display paces them, or not (false). Returns 1 when
// they now wait, 0 otherwise: none open, or a device or mode without a
// vertical blank to wait for.
int SetDisplayVerticalSync(bool sync);

namespace pelk::detail {

// The audio device, beside each display device (SDL2, waveOut, the page's
// audio, in-memory). It plays stereo 16-bit frames at `rate`, taking each
// block from pull(interleaved, frames): on a thread of its own, or, on the
// in-memory device, as the screen's frames are shown. Returns 1 when sound
// reaches a device, 0 otherwise (with the reason said on the standard
// error; the mixer then runs silent). Pull is never called after
// CloseAudioDevice returns, which is harmless when nothing is open.
using AudioPull = void (*)(std::int16_t* interleaved, int frames);
int OpenAudioDevice(int rate, AudioPull pull);
void CloseAudioDevice();

} // namespace pelk::detail

// The system layer: clocks, files and window hooks.
namespace pelk::detail {

// Clocks. All counts are unsigned 32-bit milliseconds that wrap around, so
// only differences of readings mean anything. The engine reads them through
// CurrentClocks() (detail/clocks.h), which tests point at clocks of their own.
//
// The platform's monotonic clock; paces the frames.
std::uint32_t PlatformMilliseconds();
// Gives up the processor until shortly before PlatformMilliseconds reads
// `deadline` (never past it, as far as the system allows), or returns at once
// when that is near already; a busy wait then releases the frame.
void PlatformSleepUntil(std::uint32_t deadline);
// Asks the platform for its finest sleep while the sleeping pacing is on.
void PlatformFineSleep(bool on);
// The platform's monotonic clock in microseconds, in 64 bits that do not
// wrap; paces the frames of a precise frame rate and measures their length.
std::uint64_t PlatformMicroseconds();
// Gives up the processor until shortly before PlatformMicroseconds reads
// `deadline` (never past it, as far as the system allows), or returns at once
// when that is near already; a busy wait then releases the frame.
void PlatformSleepUntilMicroseconds(std::uint64_t deadline);
// The platform's wall clock: seconds since 1970 (UTC) x 1000 + milliseconds.
std::uint32_t PlatformWallClockMilliseconds();

// Files, as descriptors: -1 is none. Requests are at most MOST_PER_TRANSFER
// bytes; the engine loops over them (files/regular_file.h,
// files/whole_file_writer.h).
constexpr std::size_t MOST_PER_TRANSFER = std::size_t(1) << 30;
//
// Opens path for reading when it is a regular file, without blocking on a
// FIFO or a device (those, and directories, give -1), and puts its size in
// *size.
int OpenRegularFile(const char* path, std::uint64_t* size);
// Reads or writes up to count bytes; the count moved, 0 at the end of a
// file, negative on an error. An interrupted call is retried here.
std::ptrdiff_t ReadFileBytes(int descriptor, unsigned char* into, std::size_t count);
std::ptrdiff_t WriteFileBytes(int descriptor, const unsigned char* from, std::size_t count);
// Closes a file that was read.
void CloseFile(int descriptor);
//
// Giving a file new contents. BeginReplacement finds the file path names
// (through symbolic links, where the system has them), which must be a
// regular file or absent, and gives the descriptor the new bytes are written
// to in *descriptor; nullptr, with nothing changed, when it cannot be written.
// The bytes go to a new file beside it, which takes its place, with its mode
// (and owner and group where the process may), only at CommitReplacement:
// until then the file is left as it was, and a process killed on the way
// leaves nothing behind where the system allows. Where a new file would
// change what the file is, or cannot be made (the file has other hard links,
// its folder takes no new file), the bytes go into the file itself, which a
// failure then leaves cut short. CommitReplacement puts the bytes on the
// disk and in place, true when all of it succeeded; AbandonReplacement drops
// them. Either ends the replacement.
struct FileReplacement;
FileReplacement* BeginReplacement(const char* path, int* descriptor);
bool CommitReplacement(FileReplacement* replacement);
void AbandonReplacement(FileReplacement* replacement);

// Window hooks: with them, each key or mouse message of the calling thread
// goes to PELKInput::KeyboardHookProc or PELKInput::MouseHookProc. Without
// them they install nothing and return 0, and the display device records
// input into the registries itself. The input layer calls them through
// Hooks() (input/window_hooks.h), which tests point at a fake.
void* InstallKeyboardHook();
void* InstallMouseHook();
void RemoveHook(void* handle);
// Passes a hook call on to the next hook in the chain.
std::intptr_t CallNextHook(void* handle, int code, std::uintptr_t wParam, std::intptr_t lParam);

} // namespace pelk::detail
