#pragma once

#include <cstddef>
#include <cstdint>

// A scripted stand-in for "ddraw.dll", built as a DLL of that name beside the
// device tests. The tests link it, so the device's LoadLibraryA("ddraw.dll")
// finds this module already loaded (under Wine: WINEDLLOVERRIDES=ddraw=n).
// It answers DirectDrawCreate with objects that do what the script says and
// log every call the device makes, one line each.

// Depths SetDisplayMode accepts.
constexpr unsigned FAKE_DEPTH_32 = 1;
constexpr unsigned FAKE_DEPTH_24 = 2;
constexpr unsigned FAKE_DEPTH_16 = 4;

struct FakeDirectDrawScript {
    bool createFails = false;
    bool cooperativeLevelFails = false;
    unsigned acceptedDepths = FAKE_DEPTH_32 | FAKE_DEPTH_24 | FAKE_DEPTH_16;
    // Most back buffers a flipping chain may have: 2 or 1; 0 allows only the
    // lone primary surface; -1 refuses every primary surface.
    int maxBackBuffers = 2;
    bool pixelFormatFails = false;
    // Pixel format of the primary surface (that of its chain).
    std::uint32_t formatFlags = 0x40; // RGB
    std::uint32_t bitCount = 32;
    std::uint32_t redMask = 0xFF0000;
    std::uint32_t greenMask = 0x00FF00;
    std::uint32_t blueMask = 0x0000FF;
    // Number of coming Lock calls that fail.
    int failingLocks = 0;
    // The back buffer's memory: 0 takes the display mode's size; extra bytes
    // at the end of every row; whether Lock reports the width and height.
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    int pitchPadding = 0;
    bool lockReportsSize = true;
};

// Every byte of the back buffer that the device has not written.
constexpr unsigned char FAKE_UNTOUCHED = 0xA5;
// Bytes after the back buffer's last row, to catch writes past its end.
constexpr std::size_t FAKE_GUARD_BYTES = 64;

#ifdef fake_ddraw_EXPORTS
#define FAKE_DDRAW_API __declspec(dllexport)
#else
#define FAKE_DDRAW_API __declspec(dllimport)
#endif

extern "C" {
// Forgets all calls and objects and takes a new script.
FAKE_DDRAW_API void FakeDirectDrawReset(const FakeDirectDrawScript* script);
// The calls so far, each line ended by '\n'.
FAKE_DDRAW_API const char* FakeDirectDrawLog();
// Objects created and not yet released.
FAKE_DDRAW_API int FakeDirectDrawLiveObjects();
// The coming count Lock calls fail, whatever the script said.
FAKE_DDRAW_API void FakeDirectDrawFailLocks(int count);
// The back buffer's bytes (rows of pitch bytes, then the guard); null before
// it exists. pitch receives the bytes per row.
FAKE_DDRAW_API const unsigned char* FakeBackBuffer(std::size_t* size, int* pitch);
// When the process ends, the log is written to this file.
FAKE_DDRAW_API void FakeDirectDrawLogAtExit(const char* path);
}
