#include "jpeg_layout.h"

#include <algorithm>

namespace pelk::detail {

namespace {

unsigned BigEndian16(const unsigned char* bytes)
{
    return unsigned(bytes[0]) << 8 | bytes[1];
}

bool IsRestart(unsigned marker)
{
    return marker >= JPEG_RESTART_FIRST && marker <= JPEG_RESTART_LAST;
}

// The frame markers: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
bool IsFrame(unsigned marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != JPEG_HUFFMAN_TABLES && marker != 0xC8 &&
           marker != JPEG_ARITHMETIC_TABLES;
}

// Each component's sampling factors divide the largest: the reference
// decoder does not scale by fractions (stb scales such a file wrongly).
bool WholeSampling(const std::vector<JpegComponent>& frame)
{
    unsigned horizontal = 1;
    unsigned vertical = 1;
    for (const JpegComponent& component : frame) {
        horizontal = std::max(horizontal, component.horizontal);
        vertical = std::max(vertical, component.vertical);
    }
    return std::all_of(frame.begin(), frame.end(), [&](const JpegComponent& component) {
        return horizontal % component.horizontal == 0 && vertical % component.vertical == 0;
    });
}

bool ReadFrame(unsigned marker, const unsigned char* body, std::size_t length, JpegLayout& layout)
{
    if (layout.components != 0 || length < 6) {
        return false;
    }
    layout.height = BigEndian16(body + 1);
    layout.width = BigEndian16(body + 3);
    layout.components = body[5];
    layout.progressive = marker == JPEG_PROGRESSIVE;
    if (layout.width == 0 || layout.height == 0 || layout.components == 0 || length != 6 + 3 * std::size_t(body[5])) {
        return false;
    }
    for (unsigned i = 0; i < layout.components; ++i) {
        const unsigned char* component = body + 6 + 3 * i;
        const JpegComponent read = {component[0], unsigned(component[1]) >> 4, component[1] & 0x0Fu, component[2]};
        if (read.horizontal < 1 || read.horizontal > 4 || read.vertical < 1 || read.vertical > 4 ||
            read.quantizationTable > 3) {
            return false;
        }
        layout.frame.push_back(read);
    }
    const bool huffman = marker == JPEG_BASELINE || marker == JPEG_EXTENDED || marker == JPEG_PROGRESSIVE;
    layout.codingRead = huffman && body[0] == 8 && WholeSampling(layout.frame);
    return true;
}

// The markers outside scans both sets of codecs read: frames, tables,
// restart intervals, scans, application data and comments. Restart markers
// outside a scan, DNL, the reserved and the parameterless ones are not.
bool Known(unsigned marker)
{
    return IsFrame(marker) || marker == JPEG_HUFFMAN_TABLES || marker == JPEG_ARITHMETIC_TABLES ||
           marker == JPEG_QUANTIZATION_TABLES || marker == JPEG_RESTART_INTERVAL || marker == JPEG_SCAN ||
           (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
}

// Quantization table segments: tables of 8- or 16-bit values, numbered 0
// to 3, back to back. Each one read sets its bit in `defined`.
bool ReadQuantizationTables(const unsigned char* body, std::size_t length, unsigned& defined)
{
    std::size_t at = 0;
    while (at < length) {
        const unsigned precision = body[at] >> 4;
        const unsigned id = body[at] & 0x0Fu;
        const std::size_t size = 1 + 64 * std::size_t(precision + 1);
        if (precision > 1 || id > 3 || length - at < size) {
            return false;
        }
        defined |= 1u << id;
        at += size;
    }
    return true;
}

// The frame component of the id, or none.
const JpegComponent* InFrame(const JpegLayout& layout, unsigned id)
{
    for (const JpegComponent& component : layout.frame) {
        if (component.id == id) {
            return &component;
        }
    }
    return nullptr;
}

// The Huffman tables defined so far, a bit for each: DC 0-3, then AC 0-3.
using DefinedTables = unsigned;

void DefineTables(const unsigned char* body, std::size_t length, DefinedTables& defined)
{
    for (std::size_t at = 0; at < length;) {
        defined |= 1u << ((body[at] >> 4) * 4 + (body[at] & 0x0F));
        std::size_t values = 0;
        for (std::size_t i = 1; i <= 16; ++i) {
            values += body[at + i];
        }
        at += 17 + values;
    }
}

// The reference decoder looks for each scan component among the frame's
// first four, skipping any whose place in the frame is the place of a
// component already named in the scan, so some named out of the frame's
// order are refused; and it refuses a component named twice, wherever.
bool ScanOrderAccepted(const unsigned char* body, std::size_t count, const JpegLayout& layout)
{
    bool taken[4] = {};
    std::size_t named[4] = {};
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t found = 0;
        while (found < layout.frame.size() && found < 4 &&
               (layout.frame[found].id != body[1 + 2 * i] || taken[found])) {
            ++found;
        }
        if (found == layout.frame.size() || found == 4 || std::find(named, named + i, found) != named + i) {
            return false;
        }
        taken[i] = true;
        named[i] = found;
    }
    return true;
}

// A scan of several components has at most 10 blocks in each of its
// minimum coded units.
bool BlocksPerMcuAllowed(const unsigned char* body, std::size_t count, const JpegLayout& layout)
{
    unsigned blocks = 0;
    for (std::size_t i = 0; i < count && count > 1; ++i) {
        const JpegComponent* component = InFrame(layout, body[1 + 2 * i]);
        blocks += component->horizontal * component->vertical;
    }
    return blocks <= 10;
}

// A scan header: its components in the frame, with their quantization
// tables and the Huffman tables it decodes with defined, and a spectral
// selection its coding allows.
bool ScanFits(const unsigned char* body, std::size_t length, const JpegLayout& layout, DefinedTables defined,
              unsigned quantization)
{
    const std::size_t count = length > 0 ? body[0] : 0;
    if (count < 1 || count > 4 || length != 4 + 2 * count) {
        return false;
    }
    const unsigned first = body[1 + 2 * count];
    const unsigned last = body[2 + 2 * count];
    const unsigned high = unsigned(body[3 + 2 * count]) >> 4;
    const unsigned low = body[3 + 2 * count] & 0x0Fu;
    const bool dc = first == 0;
    const bool usesDc = layout.progressive ? dc && high == 0 : true;
    const bool usesAc = layout.progressive ? !dc : true;
    // A refinement scan refines by one bit, below bit 14 (stb refuses the
    // high bit 14 that the reference decoder takes).
    if (layout.progressive ? (dc ? last != 0 : last < first || last > 63 || count != 1) || low > 13 || high > 13 ||
                                 (high != 0 && low + 1 != high)
                           : first != 0 || high != 0 || low != 0) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned tables = body[2 + 2 * i];
        const unsigned dcTable = tables >> 4;
        const unsigned acTable = tables & 0x0Fu;
        const JpegComponent* component = InFrame(layout, body[1 + 2 * i]);
        if (component == nullptr || (quantization >> component->quantizationTable & 1) == 0 || dcTable > 3 ||
            acTable > 3 || (usesDc && (defined >> dcTable & 1) == 0) ||
            (usesAc && (defined >> (4 + acTable) & 1) == 0)) {
            return false;
        }
    }
    return ScanOrderAccepted(body, count, layout) && BlocksPerMcuAllowed(body, count, layout);
}

// How far a progressive file has sent each component's DC values. The two
// decoders part ways on a file out of this order: stb clears a block's AC
// coefficients at every first DC pass, and adds a DC refinement bit where
// the reference decoder sets it. So a component's first DC pass comes
// before its AC scans, and a DC refinement refines the bit after the one
// the last DC scan stopped at.
class Progression {
public:
    bool Follows(const unsigned char* body, const JpegLayout& layout)
    {
        if (components.empty()) {
            components.resize(layout.frame.size());
        }
        const std::size_t count = body[0];
        const bool dc = body[1 + 2 * count] == 0;
        const int high = body[3 + 2 * count] >> 4;
        const int low = body[3 + 2 * count] & 0x0F;
        for (std::size_t i = 0; i < count; ++i) {
            Sent& sent = components[std::size_t(InFrame(layout, body[1 + 2 * i]) - layout.frame.data())];
            if (!dc) {
                sent.anyAc = true;
            } else if (high == 0 ? sent.anyAc : sent.dcBit != high) {
                return false;
            } else {
                sent.dcBit = low;
            }
        }
        return true;
    }

private:
    struct Sent {
        int dcBit = -1; // the lowest bit of the DC values sent so far, or none
        bool anyAc = false;
    };
    std::vector<Sent> components;
};

// Every table's codes fit their lengths (stb refuses one that does not when
// it is defined, the reference decoder only when a scan uses it).
bool CodesFit(const unsigned char* counts)
{
    unsigned code = 0;
    for (unsigned length = 1; length <= 16; ++length) {
        code = (code + counts[length - 1]) << 1;
        if (code > 2u << length) {
            return false;
        }
    }
    return true;
}

// Huffman table segments: tables of at most 256 values, back to back.
bool TablesFit(const unsigned char* body, std::size_t length)
{
    std::size_t at = 0;
    while (at < length) {
        if (length - at < 17 || (body[at] & 0x0F) > 3 || body[at] >> 4 > 1) {
            return false;
        }
        std::size_t values = 0;
        for (std::size_t i = 1; i <= 16; ++i) {
            values += body[at + i];
        }
        if (values > 256 || length - at - 17 < values || !CodesFit(body + at + 1)) {
            return false;
        }
        at += 17 + values;
    }
    return true;
}

// The entropy-coded data after a scan header at `at` runs to the first
// marker that is not a restart; a 0xFF byte stands for itself when a zero
// follows it. Returns where that marker starts, or size when there is none.
std::size_t EntropyEnd(const unsigned char* data, std::size_t size, std::size_t at, std::uint64_t& bytes)
{
    while (at < size) {
        if (data[at] != 0xFF) {
            ++at;
            ++bytes;
            continue;
        }
        std::size_t next = at + 1;
        while (next < size && data[next] == 0xFF) {
            ++next; // fill bytes before a marker
        }
        if (next >= size) {
            return size;
        }
        if (data[next] == 0) {
            bytes += 2;
        } else if (!IsRestart(data[next])) {
            return at;
        }
        at = next + 1;
    }
    return size;
}

} // namespace

JpegLayout ReadJpegLayout(const unsigned char* data, std::size_t size)
{
    JpegLayout layout;
    if (size < 2 || data[0] != 0xFF || data[1] != JPEG_START) {
        layout.status = ImageStatus::Damaged;
        return layout;
    }
    std::size_t at = 2;
    DefinedTables defined = 0;
    unsigned quantization = 0; // the quantization tables defined, a bit each
    bool arithmeticTables = false;
    bool singleScan = false;
    Progression progression;
    for (;;) {
        // Between the segments before the frame, other bytes are skipped
        // (as both decoders do there, and only there).
        while (at < size && data[at] != 0xFF && !layout.segments.empty() && layout.components == 0) {
            ++at;
        }
        while (at < size && data[at] == 0xFF && at + 1 < size && data[at + 1] == 0xFF) {
            ++at; // fill bytes
        }
        if (size - at < 2) {
            layout.status = ImageStatus::CutShort;
            return layout;
        }
        const unsigned marker = data[at + 1];
        if (data[at] != 0xFF || marker == 0 || marker == JPEG_START) {
            layout.status = ImageStatus::Damaged;
            return layout;
        }
        at += 2;
        if (marker == JPEG_END) {
            // Arithmetic-coding tables belong to files of that coding only.
            const bool whole = layout.scans > 0 && !(arithmeticTables && layout.codingRead);
            layout.status = whole ? ImageStatus::Decoded : ImageStatus::Damaged;
            return layout;
        }
        if (!Known(marker)) {
            layout.status = ImageStatus::Damaged;
            return layout;
        }
        if (size - at < 2) {
            layout.status = ImageStatus::CutShort;
            return layout;
        }
        const std::size_t length = BigEndian16(data + at);
        if (length < 2) {
            layout.status = ImageStatus::Damaged;
            return layout;
        }
        if (size - at < length) {
            layout.status = ImageStatus::CutShort;
            return layout;
        }
        JpegSegment segment{marker, data + at + 2, length - 2, nullptr};
        at += length;
        bool fits = true;
        if (IsFrame(marker)) {
            fits = ReadFrame(marker, segment.body, segment.length, layout);
        } else if (marker == JPEG_RESTART_INTERVAL) {
            fits = segment.length == 2;
        } else if (marker == JPEG_ARITHMETIC_TABLES) {
            arithmeticTables = true;
        } else if (marker == JPEG_QUANTIZATION_TABLES) {
            fits = ReadQuantizationTables(segment.body, segment.length, quantization);
        } else if (marker == JPEG_HUFFMAN_TABLES) {
            fits = TablesFit(segment.body, segment.length);
            if (fits) {
                DefineTables(segment.body, segment.length, defined);
            }
        } else if (marker == JPEG_SCAN) {
            // The scans of a coding not read are not looked into. A
            // sequential file whose first scan holds every component has
            // no other.
            fits = layout.components != 0 && !(layout.scans > 0 && singleScan) &&
                   (!layout.codingRead || (ScanFits(segment.body, segment.length, layout, defined, quantization) &&
                                           (!layout.progressive || progression.Follows(segment.body, layout))));
            singleScan =
                layout.scans == 0 && !layout.progressive && segment.length > 0 && segment.body[0] == layout.components;
            ++layout.scans;
            at = EntropyEnd(data, size, at, layout.entropyBytes);
            segment.dataEnd = data + at;
        }
        if (!fits) {
            layout.status = ImageStatus::Damaged;
            return layout;
        }
        layout.segments.push_back(segment);
    }
}

} // namespace pelk::detail
