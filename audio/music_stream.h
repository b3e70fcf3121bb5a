#pragma once

#include "music_source.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pelk::detail {

// A voice's frames read from a file as they are played: a window of at
// most WINDOW_FRAMES decoded frames slides along the music, so memory stays
// the same however long the file is. Frames are numbered from the start of
// playing; a looping stream reopens its file at the end and runs on with
// its first frame, so the loop point has no gap. Used by the mixer's thread
// only, once made.
class MusicStream {
public:
    static constexpr int WINDOW_FRAMES = 4096;

    // Opens path: none, with the reason in status, when it cannot be read.
    static std::shared_ptr<MusicStream> Open(const char* path, bool loop, SoundStatus& status);

    int Rate() const { return rate; }
    // Makes frames index - 1 to index + 2 available as far as the music goes.
    void Reach(std::int64_t index);
    // Frame index as left and right samples; silence outside the window.
    void FrameAt(std::int64_t index, std::int32_t& left, std::int32_t& right) const;
    // Whether the music has ended before frame index.
    bool EndedBefore(std::int64_t index) const { return ended && index >= start + count; }
    // Bytes held: the window and the source's read buffer.
    std::size_t BytesHeld() const;

private:
    MusicStream(std::string filePath, bool looping) : path(std::move(filePath)), loop(looping) {}
    bool Refill();

    std::string path;
    bool loop;
    std::unique_ptr<MusicSource> source;
    int rate = 0;
    int channels = 0;
    std::unique_ptr<std::int16_t[]> window;
    std::int64_t start = 0; // the window's first frame
    int count = 0;          // frames in the window
    bool ended = false;
};

} // namespace pelk::detail
