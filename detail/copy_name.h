#pragma once

#include <cstddef>
#include <cstring>

namespace pelk::detail {

// An owned copy of name: exactly strlen(name) + 1 bytes, released with delete[].
inline char* CopyName(const char* name)
{
    const std::size_t size = std::strlen(name) + 1;
    char* const copy = new char[size];
    std::memcpy(copy, name, size);
    return copy;
}

// Copies name into a fixed array, cut to Size - 1 characters; the rest of the
// array is zero.
template <std::size_t Size>
void CopyName(char (&to)[Size], const char* name)
{
    static_assert(Size > 0);
    std::memset(to, 0, Size);
    std::strncpy(to, name, Size - 1);
}

} // namespace pelk::detail
