#pragma once

#include "../files/load_status.h"
#include "field_reader.h"

#include <cstddef>
#include <memory>
#include <new>

namespace pelk::detail {

// The entries of a count line (vertices, faces, control points) are read
// while they arrive, so memory follows what the file holds, not what its
// count claims: a negative count gives none, one above the reader's cap is
// cut to it, and once the file has ended (FieldReader::Ended) only the
// allowance of entries more stands, each read from empty fields.
constexpr int EMPTY_ENTRIES_ALLOWED = 1 << 16;

// Notes the first way a file falls short of its format: an overlong field
// makes it malformed at that field's line, an entry still to read after its
// end cuts it short at the line where it ended.
inline void NoteEnd(FieldReader& file, LoadResult& result)
{
    if (result.status == LoadStatus::Opened && file.Ended()) {
        result = {file.Overlong() ? LoadStatus::Malformed : LoadStatus::CutShort, file.Line()};
    }
}

// After the last field: only an overlong field is left to note.
inline void NoteOverlong(FieldReader& file, LoadResult& result)
{
    if (file.Overlong()) {
        NoteEnd(file, result);
    }
}

// An array that grows to GROWTH times its size, reporting an allocation that
// fails instead of throwing; the first Reserve allocates even for 0
// elements. Entries grow only while the file's lines are read, so an array
// holds at most GROWTH times the entries read (or the first reservation):
// few copies for a large mesh, and no memory for what a file only claims.
template <class T>
class GrowingArray {
public:
    static constexpr std::size_t GROWTH = 16;

    bool Reserve(std::size_t needed, std::size_t most)
    {
        if (storage && needed <= capacity) {
            return true;
        }
        std::size_t size = capacity < most / GROWTH ? capacity * GROWTH : most;
        size = size > needed ? size : needed;
        std::unique_ptr<T[]> grown(new (std::nothrow) T[size]);
        if (!grown) {
            return false;
        }
        for (std::size_t i = 0; i < capacity; ++i) {
            grown[i] = storage[i];
        }
        storage = std::move(grown);
        capacity = size;
        return true;
    }

    T& operator[](std::size_t i) { return storage[i]; }
    std::unique_ptr<T[]> Release()
    {
        capacity = 0;
        return std::move(storage);
    }

private:
    std::unique_ptr<T[]> storage;
    std::size_t capacity = 0;
};

// Reads the entries of `count` into `entries`, read(entry) reading one and
// returning false to refuse the file. Returns how many were read, or -1 when
// memory ran out or read refused.
template <class T, class ReadEntry>
int ReadEntries(FieldReader& file, int count, int cap, int allowance, GrowingArray<T>& entries, LoadResult& result,
                ReadEntry read)
{
    std::size_t most = count <= 0 ? 0 : static_cast<std::size_t>(count < cap ? count : cap);
    const std::size_t extra = allowance > 0 ? static_cast<std::size_t>(allowance) : 0;
    if (!entries.Reserve(most < extra ? most : extra, most)) {
        return -1;
    }
    bool endSeen = false;
    std::size_t i = 0;
    for (; i < most; ++i) {
        if (!endSeen && file.Ended()) {
            endSeen = true;
            NoteEnd(file, result);
            most = most - i <= extra ? most : i + extra;
            if (i == most) {
                break;
            }
        }
        if (!entries.Reserve(i + 1, most) || !read(entries[i])) {
            return -1;
        }
    }
    return static_cast<int>(i);
}

} // namespace pelk::detail
