#pragma once

#include "byte_source.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace pelk::detail {

// A reader's one buffer over a byte source: it holds at most `capacity`
// bytes, so a reader keeps only a window of its file however long the file
// is, and hands out runs of contiguous bytes for whole-run parsing.
class ReadBuffer {
public:
    // Translate turns every line end into one line feed: a carriage return
    // before a line feed is dropped and a lone carriage return becomes a line
    // feed, as reading text does on every platform.
    enum class LineEnds { Keep, Translate };

    // Never smaller than this, so the longest field or packet a reader asks
    // for at once always fits.
    static constexpr std::size_t SMALLEST_CAPACITY = 1024;

    // The capacity is at most `most`, and no more than the source can fill
    // (but at least SMALLEST_CAPACITY): a small file costs a small buffer. A
    // capacity that cannot be allocated leaves a buffer that reads as empty.
    ReadBuffer(ByteSource& source, std::size_t most, LineEnds lineEnds = LineEnds::Keep);

    // Makes at least count bytes (at most the capacity) contiguous at Data(),
    // fewer only when the source has ended; returns how many are there.
    std::size_t Fill(std::size_t count) { return Available() >= count ? Available() : Refill(count); }
    // Fill, then pads with copies of value up to count (at most the capacity).
    // Returns whether the source delivered every byte.
    bool FillPadded(std::size_t count, unsigned char value) { return Available() >= count || Pad(count, value); }

    const unsigned char* Data() const { return begin; }
    std::size_t Available() const { return static_cast<std::size_t>(end - begin); }
    // Requires count <= Available().
    void Consume(std::size_t count) { begin += count; }
    // An upper bound on the bytes still to come, buffered ones included.
    std::uint64_t Remaining() const { return Available() + source.Unread(); }
    std::size_t Capacity() const { return capacity; }

private:
    std::size_t Refill(std::size_t count);
    bool Pad(std::size_t count, unsigned char value);
    void MoveToFront();
    void TranslateLineEnds(unsigned char* from);

    ByteSource& source;
    std::size_t capacity;
    std::unique_ptr<unsigned char[]> storage;
    unsigned char* begin;
    unsigned char* end;
    bool translate;
    bool ended;
    // The last byte translated was a carriage return: a line feed right after
    // it belongs to the same line end.
    bool afterCarriageReturn;
};

} // namespace pelk::detail
