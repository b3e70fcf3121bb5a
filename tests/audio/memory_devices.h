#pragma once

#include "audio/audio.h"
#include "display/screen.h"
#include "platform/memory/audio_memory.h"
#include "platform/memory/display_memory.h"

// Fresh in-memory display and audio devices, an 8 x 8 screen open without
// pacing, for the object's lifetime; the mixer and the screen are closed
// afterwards.
class MemoryDevices {
public:
    MemoryDevices()
    {
        pelk::memory_display::Reset();
        pelk::memory_audio::Reset();
        PELKScreen::Open("sound", 8, 8, 32, 0);
        PELKScreen::SetFrameRate(0);
    }
    ~MemoryDevices()
    {
        PELKAudio::Close();
        PELKScreen::Close();
        pelk::memory_audio::Reset();
        pelk::memory_display::Reset();
    }
    MemoryDevices(const MemoryDevices&) = delete;
    MemoryDevices& operator=(const MemoryDevices&) = delete;
};
