/*
 * Manages the pixel array's lifetime and its simplest writes. The sized constructor, Create and
 * AllocateUnfilled all go through Allocate, which frees the old array and resets every attribute
 * before trying the new size. A rejected size or failed allocation therefore leaves a 0 x 0 buffer
 * with null pixels.
 */
#include "buffer.h"

#include "blend.h"
#include "pixel_kernels.h"

#include <cstring>
#include <new>

PELKBuffer::PELKBuffer()
    : width(0),
      height(0),
      colorKey(NO_COLOR_KEY),
      alpha(0.0f),
      pixels(nullptr),
      target(nullptr),
      pixelAlpha(0),
      hasAlpha(0)
{
}

PELKBuffer::PELKBuffer(int newWidth, int newHeight) : PELKBuffer()
{
    // The delegated constructor has already nulled pixels, which Allocate deletes first.
    Create(newWidth, newHeight);
}

PELKBuffer::~PELKBuffer()
{
    // target is not freed here: it points at memory handed in from outside.
    delete[] pixels;
}

void PELKBuffer::Create(int newWidth, int newHeight)
{
    Allocate(newWidth, newHeight, true);
}

void PELKBuffer::Allocate(int newWidth, int newHeight, bool zeroed)
{
    // The old array goes first so that a resize never holds both.
    delete[] pixels;
    pixels = nullptr;
    this->width = 0;
    this->height = 0;
    colorKey = NO_COLOR_KEY;
    alpha = 0.0f;
    target = nullptr;
    pixelAlpha = 0;
    hasAlpha = 0;

    // Multiplied in 64 bits: 65536 x 65536 would overflow an int. Two negative sides give a
    // positive count, hence the separate sign tests.
    const std::int64_t count = std::int64_t(newWidth) * newHeight;
    if (newWidth <= 0 || newHeight <= 0 || count > MAX_PIXELS) {
        return;
    }
    const std::size_t size = static_cast<std::size_t>(count);
    pixels = zeroed ? new (std::nothrow) std::uint32_t[size]() : new (std::nothrow) std::uint32_t[size];
    if (pixels != nullptr) {
        this->width = newWidth;
        this->height = newHeight;
    }
}

void PELKBuffer::Clear(std::uint32_t value)
{
    pelk::detail::FillPixels(pixels, std::size_t(width) * std::size_t(height), value);
}

void PELKBuffer::Erase()
{
    Clear(0);
}

void PELKBuffer::CopyFrom(const std::uint32_t* source)
{
    if (source == nullptr || pixels == nullptr) {
        return;
    }
    // memmove: a caller may hand in (part of) this buffer's own array.
    std::memmove(pixels, source, std::size_t(width) * std::size_t(height) * sizeof(std::uint32_t));
}

void PELKBuffer::BlendPixel(int x, int y, float factor, std::uint32_t color)
{
    PutPixel(x, y, pelk::detail::BlendFactor(factor).Mix(GetPixel(x, y), color));
}

bool pelk::detail::AllocateUnfilled(PELKBuffer& image, int width, int height)
{
    // On success the pixels are indeterminate, so the caller must write each before reading it.
    image.Allocate(width, height, false);
    return image.pixels != nullptr;
}
