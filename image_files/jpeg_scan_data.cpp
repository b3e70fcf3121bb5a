#include "jpeg_scan_data.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>

namespace pelk::detail {

namespace {

constexpr int LOOKAHEAD_BITS = 9;
constexpr int NO_SYMBOL = -1; // no code of up to 16 bits matches

class HuffmanTable {
public:
    // From a table's 16 counts and its values. A table whose counts claim
    // more codes than their lengths have, or an all-ones code, is not valid.
    void Build(const unsigned char* counts, const unsigned char* values)
    {
        *this = HuffmanTable();
        std::int32_t code = 0;
        int index = 0;
        for (int length = 1; length <= 16; ++length) {
            const int count = counts[length - 1];
            if (code + count >= 1 << length) {
                return;
            }
            valueOffset[std::size_t(length)] = index - code;
            for (int i = 0; i < count; ++i, ++index, ++code) {
                symbols[std::size_t(index)] = values[index];
                if (length <= LOOKAHEAD_BITS) {
                    const int shift = LOOKAHEAD_BITS - length;
                    for (int fill = 0; fill < 1 << shift; ++fill) {
                        fastLength[std::size_t(code << shift | fill)] = std::uint8_t(length);
                        fastSymbol[std::size_t(code << shift | fill)] = values[index];
                    }
                }
            }
            largestCode[std::size_t(length)] = count > 0 ? code - 1 : -1;
            code <<= 1;
        }
        valueCount = index;
        valid = true;
    }

    bool Valid() const { return valid; }

    // The code at the top of 16 bits: its symbol and length, or NO_SYMBOL
    // and 17, the bits a decoder reads before it gives up.
    int Decode(std::uint32_t bits16, int& length) const
    {
        const std::size_t fast = bits16 >> (16 - LOOKAHEAD_BITS);
        if (fastLength[fast] != 0) {
            length = fastLength[fast];
            return fastSymbol[fast];
        }
        for (length = LOOKAHEAD_BITS + 1; length <= 16; ++length) {
            const std::int32_t code = std::int32_t(bits16 >> (16 - length));
            if (code <= largestCode[std::size_t(length)]) {
                return symbols[std::size_t(code + valueOffset[std::size_t(length)])];
            }
        }
        length = 17;
        return NO_SYMBOL;
    }

    // The largest value the table holds.
    int LargestValue() const
    {
        int largest = 0;
        for (int i = 0; i < valueCount; ++i) {
            largest = std::max(largest, int(symbols[std::size_t(i)]));
        }
        return largest;
    }

private:
    std::array<std::uint8_t, 1 << LOOKAHEAD_BITS> fastLength{};
    std::array<std::uint8_t, 1 << LOOKAHEAD_BITS> fastSymbol{};
    std::array<std::int32_t, 17> largestCode{};
    std::array<std::int32_t, 17> valueOffset{};
    std::array<std::uint8_t, 256> symbols{};
    int valueCount = 0;
    bool valid = false;
};

// The bits of one restart interval, most significant first, with its byte
// stuffing undone. Past its end come zero bits, counted, so that taking
// one of them is known: the walk then stops with the status set.
class IntervalBits {
public:
    IntervalBits(const unsigned char* from, const unsigned char* to) : begin(from), at(from), end(to) {}

    // Where the bytes the walk took end: after the last byte of which it
    // took a bit.
    const unsigned char* TakenEnd() const
    {
        const int unread = count - padding > 0 ? (count - padding) / 8 : 0;
        std::size_t taken = loaded - std::size_t(unread);
        const unsigned char* byte = begin;
        while (taken > 0) {
            byte = NextDataByte(byte);
            --taken;
        }
        return byte;
    }

    const unsigned char* End() const { return end; }

    std::uint32_t Peek16()
    {
        Fill();
        return std::uint32_t(buffer >> (count - 16)) & 0xFFFFu;
    }

    void Skip(int bits)
    {
        Fill();
        if (bits > count - padding) {
            Fail(ImageStatus::CutShort);
        }
        count -= bits;
    }

    int Symbol(const HuffmanTable& table)
    {
        int length = 0;
        const int symbol = table.Decode(Peek16(), length);
        Skip(length);
        if (symbol == NO_SYMBOL) {
            Fail(ImageStatus::Damaged);
            return 0;
        }
        return symbol;
    }

    std::uint32_t Take(int bits)
    {
        if (bits == 0) {
            return 0;
        }
        Fill();
        const std::uint32_t value = std::uint32_t(buffer >> (count - bits)) & ((1u << bits) - 1);
        Skip(bits);
        return value;
    }

    ImageStatus Status() const { return status; }
    void Fail(ImageStatus failure)
    {
        if (status == ImageStatus::Decoded) {
            status = failure;
        }
    }

private:
    // Past one byte of data: 0xFF is followed by a zero, perhaps after fill bytes.
    const unsigned char* NextDataByte(const unsigned char* byte) const
    {
        if (*byte++ != 0xFF) {
            return byte;
        }
        while (byte < end && *byte == 0xFF) {
            ++byte;
        }
        return byte < end ? byte + 1 : byte;
    }

    // At least 33 bits in the buffer.
    void Fill()
    {
        while (count <= 32) {
            unsigned byte = 0;
            if (at < end) {
                byte = *at;
                at = NextDataByte(at);
                ++loaded;
            } else {
                padding += 8;
            }
            buffer = buffer << 8 | byte;
            count += 8;
        }
    }

    const unsigned char* begin;
    const unsigned char* at;
    const unsigned char* end;
    std::uint64_t buffer = 0;
    int count = 0;          // bits in the buffer
    int padding = 0;        // of those, the zero bits past the end (the lowest ones)
    std::size_t loaded = 0; // bytes of data taken into the buffer
    ImageStatus status = ImageStatus::Decoded;
};

// A scan's entropy-coded data split at its restart markers.
class ScanIntervals {
public:
    ScanIntervals(const unsigned char* from, const unsigned char* to) : at(from), end(to) {}

    IntervalBits Next()
    {
        const unsigned char* start = at;
        while (at < end) {
            if (at[0] == 0xFF) {
                const unsigned char* next = at + 1;
                while (next < end && *next == 0xFF) {
                    ++next;
                }
                if (next < end && *next != 0) {
                    const IntervalBits bits(start, at);
                    following = *next;
                    at = next + 1;
                    return bits;
                }
                at = std::min(next + 1, end);
                continue;
            }
            ++at;
        }
        following = 0;
        return IntervalBits(start, end);
    }

    // The restart marker after the interval Next gave, or 0 after the last.
    unsigned Following() const { return following; }

private:
    const unsigned char* at;
    const unsigned char* end;
    unsigned following = 0;
};

unsigned DivideUp(unsigned a, unsigned b)
{
    return (a + b - 1) / b;
}

struct ScanComponent {
    std::size_t frameIndex;
    const HuffmanTable* dc;
    const HuffmanTable* ac;
};

// Which AC coefficients of each block are nonzero, for refinement scans:
// a bit for each zigzag position, over every component's grid of blocks.
class NonzeroCoefficients {
public:
    bool Allocate(const JpegLayout& layout, unsigned mcusWide, unsigned mcusHigh)
    {
        std::size_t total = 0;
        for (const JpegComponent& component : layout.frame) {
            gridWide.push_back(std::size_t(mcusWide) * component.horizontal);
            first.push_back(total);
            total += gridWide.back() * mcusHigh * component.vertical;
        }
        bits.reset(new (std::nothrow) std::uint64_t[total]());
        return bits != nullptr;
    }

    bool Empty() const { return bits == nullptr; }

    std::uint64_t& Block(std::size_t component, std::size_t column, std::size_t row)
    {
        return bits[first[component] + row * gridWide[component] + column];
    }

private:
    std::vector<std::size_t> gridWide;
    std::vector<std::size_t> first;
    std::unique_ptr<std::uint64_t[]> bits;
};

class ScanWalker {
public:
    ScanWalker(const JpegLayout& frameLayout, JpegExtraData& extraData) : layout(frameLayout), extra(extraData)
    {
        for (const JpegComponent& component : frameLayout.frame) {
            largestHorizontal = std::max(largestHorizontal, component.horizontal);
            largestVertical = std::max(largestVertical, component.vertical);
        }
        mcusWide = DivideUp(frameLayout.width, 8 * largestHorizontal);
        mcusHigh = DivideUp(frameLayout.height, 8 * largestVertical);
    }

    ImageStatus Walk()
    {
        if (layout.progressive && HasRefinementScans() && !nonzero.Allocate(layout, mcusWide, mcusHigh)) {
            return ImageStatus::TooLarge;
        }
        for (const JpegSegment& segment : layout.segments) {
            ImageStatus status = ImageStatus::Decoded;
            if (segment.marker == JPEG_HUFFMAN_TABLES) {
                ReadTables(segment);
            } else if (segment.marker == JPEG_RESTART_INTERVAL) {
                restartInterval = segment.length >= 2 ? unsigned(segment.body[0]) << 8 | segment.body[1] : 0;
            } else if (segment.marker == JPEG_SCAN) {
                status = WalkScan(segment);
            }
            if (status != ImageStatus::Decoded) {
                return status;
            }
        }
        return coefficientPastBand ? ImageStatus::Damaged : ImageStatus::Decoded;
    }

private:
    struct ScanHeader {
        unsigned first;
        unsigned last;
        unsigned high;
        unsigned low;
    };

    static ScanHeader ReadScanHeader(const JpegSegment& segment)
    {
        const unsigned char* bands = segment.body + 1 + 2 * std::size_t(segment.body[0]);
        return {bands[0], bands[1], unsigned(bands[2]) >> 4, bands[2] & 0x0Fu};
    }

    bool HasRefinementScans() const
    {
        for (const JpegSegment& segment : layout.segments) {
            if (segment.marker == JPEG_SCAN) {
                const ScanHeader header = ReadScanHeader(segment);
                if (header.first > 0 && header.high > 0) {
                    return true;
                }
            }
        }
        return false;
    }

    void ReadTables(const JpegSegment& segment)
    {
        for (std::size_t at = 0; at < segment.length;) {
            const unsigned char* table = segment.body + at;
            tables[table[0] >> 4][table[0] & 0x0F].Build(table + 1, table + 17);
            std::size_t values = 0;
            for (std::size_t i = 1; i <= 16; ++i) {
                values += table[i];
            }
            at += 17 + values;
        }
    }

    std::size_t FrameIndex(unsigned id) const
    {
        std::size_t index = 0;
        while (layout.frame[index].id != id) {
            ++index;
        }
        return index;
    }

    // The tables the scan decodes with: valid ones, and DC values of at
    // most 15 bits, as the reference decoder demands when it sets a scan up.
    bool TablesUsable(const std::vector<ScanComponent>& components) const
    {
        const bool readsDc = scan.first == 0 && (!layout.progressive || scan.high == 0);
        const bool readsAc = scan.first > 0 || !layout.progressive;
        for (const ScanComponent& component : components) {
            if ((readsDc && (!component.dc->Valid() || component.dc->LargestValue() > 15)) ||
                (readsAc && !component.ac->Valid())) {
                return false;
            }
        }
        return true;
    }

    ImageStatus WalkScan(const JpegSegment& segment)
    {
        const unsigned char* header = segment.body;
        const std::size_t count = header[0];
        std::vector<ScanComponent> components;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned tableIds = header[2 + 2 * i];
            components.push_back(
                {FrameIndex(header[1 + 2 * i]), &tables[0][tableIds >> 4], &tables[1][tableIds & 0x0F]});
        }
        scan = ReadScanHeader(segment);
        if (!TablesUsable(components)) {
            return ImageStatus::Damaged;
        }
        ScanIntervals intervals(segment.body + segment.length, segment.dataEnd);
        IntervalBits bits = intervals.Next();
        const JpegComponent& only = layout.frame[components[0].frameIndex];
        const unsigned blocksWide = DivideUp(DivideUp(layout.width * only.horizontal, largestHorizontal), 8);
        const unsigned blocksHigh = DivideUp(DivideUp(layout.height * only.vertical, largestVertical), 8);
        const bool interleaved = count > 1;
        const std::uint64_t mcus =
            interleaved ? std::uint64_t(mcusWide) * mcusHigh : std::uint64_t(blocksWide) * blocksHigh;
        endOfBands = 0;
        unsigned expectedRestart = 0;
        for (std::uint64_t mcu = 0; mcu < mcus && bits.Status() == ImageStatus::Decoded; ++mcu) {
            if (restartInterval != 0 && mcu != 0 && mcu % restartInterval == 0) {
                NoteExtra(bits.TakenEnd(), bits.End());
                if (!NextInterval(intervals, bits, expectedRestart)) {
                    return ImageStatus::CutShort;
                }
                expectedRestart = (expectedRestart + 1) % 8;
                endOfBands = 0;
            }
            if (!interleaved) {
                WalkBlock(bits, components[0], std::size_t(mcu % blocksWide), std::size_t(mcu / blocksWide));
                continue;
            }
            const std::size_t mcuColumn = std::size_t(mcu % mcusWide);
            const std::size_t mcuRow = std::size_t(mcu / mcusWide);
            for (const ScanComponent& component : components) {
                const JpegComponent& sampling = layout.frame[component.frameIndex];
                for (unsigned y = 0; y < sampling.vertical; ++y) {
                    for (unsigned x = 0; x < sampling.horizontal; ++x) {
                        WalkBlock(bits, component, mcuColumn * sampling.horizontal + x, mcuRow * sampling.vertical + y);
                    }
                }
            }
        }
        if (bits.Status() == ImageStatus::Decoded) {
            // And the fill bytes before the next marker but one, which stb
            // would take for a marker of their own when it reads ahead. A
            // marker follows the data: the layout found it.
            const unsigned char* marker = segment.dataEnd;
            while (marker[1] == 0xFF) {
                ++marker;
            }
            NoteExtra(bits.TakenEnd(), marker);
        }
        return bits.Status();
    }

    // The interval after the current one's restart marker, as the reference
    // decoder resynchronises when that marker is not the one expected: a
    // marker one or two ahead, or the scan's end, leaves the next interval
    // without data (false: a decoder reads zeros there); one or two behind
    // drops the data after it up to the next marker, which is judged in
    // turn; any other is taken for the expected one.
    bool NextInterval(ScanIntervals& intervals, IntervalBits& bits, unsigned expected)
    {
        for (;;) {
            const unsigned marker = intervals.Following();
            const unsigned ahead = (marker - JPEG_RESTART_FIRST + 8 - expected) % 8;
            if (marker < JPEG_RESTART_FIRST || marker > JPEG_RESTART_LAST || ahead == 1 || ahead == 2) {
                return false;
            }
            const unsigned char* markerStart = bits.End();
            bits = intervals.Next();
            if (ahead < 6) {
                return true;
            }
            NoteExtra(markerStart, bits.End());
        }
    }

    void NoteExtra(const unsigned char* begin, const unsigned char* end)
    {
        if (begin < end) {
            extra.emplace_back(begin, end);
        }
    }

    void WalkBlock(IntervalBits& bits, const ScanComponent& component, std::size_t column, std::size_t row)
    {
        if (!layout.progressive) {
            bits.Skip(bits.Symbol(*component.dc));
            WalkBands(bits, *component.ac, 1, 63, nullptr);
            return;
        }
        if (scan.first == 0) {
            bits.Skip(scan.high == 0 ? bits.Symbol(*component.dc) : 1);
            return;
        }
        std::uint64_t* block = nonzero.Empty() ? nullptr : &nonzero.Block(component.frameIndex, column, row);
        if (scan.high == 0) {
            WalkFirstBands(bits, *component.ac, block);
        } else {
            WalkRefinement(bits, *component.ac, *block);
        }
    }

    // AC coefficients: runs of zeros and values, up to the band's end or an
    // end of block. In a progressive file's first pass over a band, an end of
    // block starts a run of blocks that end early (end-of-band runs), and
    // coefficients that become nonzero are noted in block, when refinement
    // scans will need them.
    void WalkBands(IntervalBits& bits, const HuffmanTable& ac, unsigned first, unsigned last, std::uint64_t* block)
    {
        for (unsigned k = first; k <= last; ++k) {
            const int symbol = bits.Symbol(ac);
            const int run = symbol >> 4;
            const int size = symbol & 15;
            if (size != 0) {
                k += unsigned(run);
                if (block == nullptr) {
                    bits.Skip(size);
                } else {
                    // A pass sent again writes over what an earlier one wrote.
                    const std::uint64_t bit = std::uint64_t(1) << std::min(k, 63u);
                    *block = StoredNonzero(bits.Take(size), size) ? *block | bit : *block & ~bit;
                }
            } else if (run != 15) {
                if (layout.progressive) {
                    endOfBands = (1u << run) + bits.Take(run) - 1;
                }
                return;
            } else {
                k += 15;
            }
        }
    }

    // Both decoders keep a coefficient, shifted up to its bit, in 16 bits:
    // a large value can be kept as 0, which refinement scans then take for
    // a coefficient not yet nonzero.
    bool StoredNonzero(std::uint32_t bits, int size) const
    {
        const std::uint32_t value = bits < 1u << (size - 1) ? bits - (1u << size) + 1 : bits;
        return (value << scan.low & 0xFFFFu) != 0;
    }

    void WalkFirstBands(IntervalBits& bits, const HuffmanTable& ac, std::uint64_t* block)
    {
        if (endOfBands > 0) {
            --endOfBands;
            return;
        }
        WalkBands(bits, ac, scan.first, scan.last, block);
    }

    // A refinement pass: a bit for every coefficient already nonzero, and
    // new ones of magnitude 1, read as the reference decoder reads them.
    void WalkRefinement(IntervalBits& bits, const HuffmanTable& ac, std::uint64_t& block)
    {
        unsigned k = scan.first;
        const auto isNonzero = [&block](unsigned at) { return (block >> std::min(at, 63u) & 1) != 0; };
        if (endOfBands == 0) {
            for (; k <= scan.last; ++k) {
                const int symbol = bits.Symbol(ac);
                int run = symbol >> 4;
                const int size = symbol & 15;
                if (size > 1) {
                    bits.Fail(ImageStatus::Damaged);
                    return;
                }
                if (size == 1) {
                    bits.Skip(1);
                } else if (run != 15) {
                    endOfBands = (1u << run) + bits.Take(run);
                    break;
                }
                do {
                    if (isNonzero(k)) {
                        bits.Skip(1);
                    } else if (--run < 0) {
                        break;
                    }
                    ++k;
                } while (k <= scan.last);
                if (size != 0) {
                    // Past the band, the reference decoder puts it past the
                    // band's end without a word, stb drops it: damage, told
                    // when the walk finds nothing else, as the decoder would.
                    coefficientPastBand = coefficientPastBand || k > scan.last;
                    block |= std::uint64_t(1) << std::min(k, 63u);
                }
            }
        }
        if (endOfBands > 0) {
            for (; k <= scan.last; ++k) {
                if (isNonzero(k)) {
                    bits.Skip(1);
                }
            }
            --endOfBands;
        }
    }

    const JpegLayout& layout;
    JpegExtraData& extra;
    HuffmanTable tables[2][4];
    unsigned restartInterval = 0;
    unsigned largestHorizontal = 1;
    unsigned largestVertical = 1;
    unsigned mcusWide = 0;
    unsigned mcusHigh = 0;
    ScanHeader scan{};
    std::uint32_t endOfBands = 0;
    bool coefficientPastBand = false;
    NonzeroCoefficients nonzero;
};

} // namespace

ImageStatus CheckJpegScanData(const JpegLayout& layout, JpegExtraData& extra)
{
    extra.clear();
    return ScanWalker(layout, extra).Walk();
}

} // namespace pelk::detail
