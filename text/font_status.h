#pragma once

// How loading a scalable font went (PELKFont::LoadFile, LoadMemory). Any
// status but Loaded leaves the font empty: it draws nothing and measures 0.
enum class FontStatus {
    Loaded,         // every table the engine reads was checked and holds
    NotFound,       // nothing readable at the path (or no path)
    NotRegularFile, // a directory, device or pipe
    TooLarge,       // more than PELKFont::MAX_FILE_BYTES
    Malformed,      // not a TrueType font, or a table that lies about its size, offsets or glyphs
    NotSupported,   // a font of a kind not read: CFF outlines (OTTO) or a collection (ttcf)
};
