/*
 * Keeps a sliding window of a byte source in one allocation. A request the buffered bytes cannot
 * meet moves them to the front, then reads until enough are there or the source returns 0, which
 * is final. Line ends, when translated, are rewritten in place after each read.
 */
#include "read_buffer.h"

#include <cstring>
#include <new>

namespace pelk::detail {

namespace {

std::size_t CapacityFor(const ByteSource& source, std::size_t most)
{
    // The extra byte leaves room to meet the source's end: with a large `most`, 5000 unread bytes
    // give 5001, and 100 give 1024.
    const std::uint64_t fillable = source.Unread() + 1;
    const std::size_t wanted = fillable < most ? static_cast<std::size_t>(fillable) : most;
    return wanted > ReadBuffer::SMALLEST_CAPACITY ? wanted : ReadBuffer::SMALLEST_CAPACITY;
}

} // namespace

ReadBuffer::ReadBuffer(ByteSource& from, std::size_t most, LineEnds lineEnds)
    : source(from),
      capacity(CapacityFor(from, most)),
      storage(new (std::nothrow) unsigned char[capacity]),
      begin(storage.get()),
      end(storage.get()),
      translate(lineEnds == LineEnds::Translate),
      ended(!storage),
      afterCarriageReturn(false)
{
    // Capacity 0 cuts every request to 0 bytes, so the null storage is never filled or padded.
    if (!storage) {
        capacity = 0;
    }
}

std::size_t ReadBuffer::Refill(std::size_t count)
{
    if (count > capacity) {
        count = capacity;
    }
    if (Available() >= count || ended) {
        return Available();
    }
    // Pointers taken from Data() earlier no longer hold after this.
    MoveToFront();
    // Read as much as fits, so small requests still cost one read per buffer.
    while (Available() < count && !ended) {
        unsigned char* const fresh = end;
        const std::size_t got = source.Read(fresh, capacity - Available());
        end += got;
        // Judged before translation, which can drop a read's only byte: the line feed of a pair
        // split between two reads.
        ended = got == 0;
        if (translate) {
            TranslateLineEnds(fresh);
        }
    }
    return Available();
}

bool ReadBuffer::Pad(std::size_t count, unsigned char value)
{
    if (count > capacity) {
        count = capacity;
    }
    if (Fill(count) >= count) {
        return true;
    }
    // Fill fell short, so the source has ended and none of its bytes can follow the padding.
    MoveToFront();
    std::memset(end, value, count - Available());
    end = begin + count;
    return false;
}

void ReadBuffer::MoveToFront()
{
    const std::size_t kept = Available();
    std::memmove(storage.get(), begin, kept);
    begin = storage.get();
    end = begin + kept;
}

void ReadBuffer::TranslateLineEnds(unsigned char* from)
{
    if (!afterCarriageReturn && std::memchr(from, '\r', static_cast<std::size_t>(end - from)) == nullptr) {
        return;
    }
    // Writing never overtakes reading, as bytes are only replaced or dropped: "a\r\nb" shrinks
    // from 4 bytes to 3.
    unsigned char* kept = from;
    for (const unsigned char* byte = from; byte != end; ++byte) {
        if (*byte == '\n' && afterCarriageReturn) {
            afterCarriageReturn = false;
            continue;
        }
        afterCarriageReturn = *byte == '\r';
        *kept++ = afterCarriageReturn ? '\n' : *byte;
    }
    end = kept;
}

} // namespace pelk::detail
