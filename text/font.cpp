/*
 * Loads a font from memory or from a file and answers measuring and caret queries on it. Both
 * loaders drop the old face and empty the glyph cache first, then pass the bytes to one helper
 * that fills the face only on success. A null face is therefore the one sign that nothing is
 * loaded, and the queries test it before they lay out text.
 */
#include "font.h"

#include "../files/open_failure.h"
#include "../files/regular_file.h"
#include "font_face.h"
#include "glyph_cache.h"
#include "text_layout.h"

#include <utility>

namespace {

using pelk::detail::FontFace;

const unsigned char* Bytes(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text);
}

// The face over the bytes, in `face` when they pass the checks.
FontStatus OpenFace(std::vector<unsigned char> bytes, std::unique_ptr<FontFace>& face)
{
    std::unique_ptr<FontFace> opened(new FontFace());
    const FontStatus status = opened->Open(std::move(bytes));
    if (status == FontStatus::Loaded) {
        // Handed over only on success, so after a failed check the caller's pointer stays null, as
        // both loaders reset it beforehand.
        face = std::move(opened);
    }
    return status;
}

} // namespace

PELKFont::PELKFont() : cache(new pelk::detail::GlyphCache(DEFAULT_CACHE_BYTES)) {}

PELKFont::~PELKFont() = default;

FontStatus PELKFont::LoadMemory(const void* data, std::size_t size)
{
    face.reset();
    // Cached glyphs are keyed by glyph number and size, not by font, so the old font's bitmaps
    // would otherwise be found for the new one.
    cache->Clear();
    if (size > MAX_FILE_BYTES) {
        return FontStatus::TooLarge;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    // A null pointer gives an empty vector whatever the size says, and CheckFont then reports
    // Malformed, since the version of an empty file reads as 0.
    return OpenFace(std::vector<unsigned char>(bytes, bytes + (bytes != nullptr ? size : 0)), face);
}

FontStatus PELKFont::LoadFile(const char* path)
{
    face.reset();
    cache->Clear();
    pelk::detail::RegularFile file(path);
    if (!file.IsOpen()) {
        const LoadStatus why = pelk::detail::WhyNotOpened(path);
        return why == LoadStatus::NotRegularFile ? FontStatus::NotRegularFile : FontStatus::NotFound;
    }
    if (file.Unread() > MAX_FILE_BYTES) {
        return FontStatus::TooLarge;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(file.Unread()));
    std::size_t got = 0;
    // One read may return less than was asked. If the data ends early, the buffer is cut to what
    // arrived, so the checks see no made-up zeros at the end.
    while (got < bytes.size()) {
        const std::size_t read = file.Read(bytes.data() + got, bytes.size() - got);
        if (read == 0) {
            break;
        }
        got += read;
    }
    bytes.resize(got);
    return OpenFace(std::move(bytes), face);
}

bool PELKFont::IsLoaded() const
{
    return face != nullptr;
}

bool PELKFont::HasCharacter(std::uint32_t codePoint) const
{
    return face && face->HasGlyphFor(codePoint);
}

FontMetrics PELKFont::Metrics(float size) const
{
    return face ? pelk::detail::MetricsAt(*face, size) : FontMetrics{0, 0, 0, 0};
}

TextExtent PELKFont::Measure(const char* text, std::size_t length, const TextStyle& style) const
{
    if (!face || text == nullptr) {
        return TextExtent{0, 0, 0};
    }
    return pelk::detail::LayOutText(*face, Bytes(text), length, style, false).extent;
}

std::vector<TextCaret> PELKFont::Carets(const char* text, std::size_t length, const TextStyle& style) const
{
    if (!face || text == nullptr) {
        return {};
    }
    return pelk::detail::LayOutText(*face, Bytes(text), length, style, true).carets;
}

void PELKFont::SetCacheLimit(std::size_t bytes)
{
    cache->SetLimit(bytes);
}

std::size_t PELKFont::CacheLimit() const
{
    return cache->Limit();
}

std::size_t PELKFont::CacheBytes() const
{
    return cache->Bytes();
}

std::size_t PELKFont::CachedGlyphs() const
{
    return cache->Count();
}
