#include "zlib_reader.h"

#include "adler32.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace pelk::detail {

namespace {

constexpr std::size_t WINDOW = std::size_t(1) << 15;
constexpr std::size_t MOST_MATCH = 258;
// The window, and room to inflate into past it.
constexpr std::size_t HISTORY_SIZE = WINDOW + (std::size_t(1) << 17);
constexpr int END_OF_BLOCK = 256;

constexpr std::uint16_t LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t DISTANCE_BASE[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                             33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t DISTANCE_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::uint8_t CODE_LENGTH_ORDER[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

std::uint64_t LittleEndian64(const unsigned char* bytes)
{
    std::uint64_t word = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(&word, bytes, 8);
#else
    for (int i = 7; i >= 0; --i) {
        word = word << 8 | bytes[i];
    }
#endif
    return word;
}

// Copies a match of `length` bytes from `distance` back, eight at a time
// (up to 7 written past the end, which the history has room for). A match
// nearer than 8 bytes repeats its first `distance` bytes: after as many of
// them as make a period of 8 or more, byte by byte, it repeats that period.
void CopyMatch(unsigned char* to, std::size_t distance, std::size_t length)
{
    if (distance == 1) {
        std::memset(to, to[-1], length);
        return;
    }
    std::size_t period = distance;
    std::size_t done = 0;
    if (distance < 8) {
        period = (8 + distance - 1) / distance * distance;
        for (; done < period && done < length; ++done) {
            to[done] = to[std::ptrdiff_t(done) - std::ptrdiff_t(distance)];
        }
    }
    for (; done < length; done += 8) {
        std::memcpy(to + done, to + done - period, 8);
    }
}

unsigned Reversed(unsigned code, int length)
{
    unsigned reversed = 0;
    for (int i = 0; i < length; ++i) {
        reversed = reversed << 1 | (code >> i & 1);
    }
    return reversed;
}

} // namespace

bool ZlibReader::Code::Build(const std::uint8_t* lengths, int symbolCount)
{
    count.fill(0);
    fast.fill(0);
    for (int s = 0; s < symbolCount; ++s) {
        ++count[lengths[s]];
    }
    count[0] = 0;
    int used = 0;
    std::uint32_t space = 0; // of 2^15
    for (int length = 1; length <= 15; ++length) {
        space += std::uint32_t(count[std::size_t(length)]) << (15 - length);
        used += count[std::size_t(length)];
    }
    // Overfull codes are damage; incomplete ones too, but the empty code
    // and a single code of one bit, as the whole-stream inflaters allow.
    if (space > 1u << 15 || (space < 1u << 15 && used != 0 && !(used == 1 && count[1] == 1))) {
        return false;
    }
    std::uint16_t code = 0;
    std::uint16_t index = 0;
    for (int length = 1; length <= 16; ++length) {
        firstCode[std::size_t(length)] = code;
        firstIndex[std::size_t(length)] = index;
        code = std::uint16_t((code + (length <= 15 ? count[std::size_t(length)] : 0)) << 1);
        index = std::uint16_t(index + (length <= 15 ? count[std::size_t(length)] : 0));
    }
    std::array<std::uint16_t, 17> next = firstIndex;
    for (int s = 0; s < symbolCount; ++s) {
        const int length = lengths[s];
        if (length == 0) {
            continue;
        }
        const std::uint16_t slot = next[std::size_t(length)]++;
        symbols[slot] = std::uint16_t(s);
        if (length <= FAST_BITS) {
            const unsigned canonical =
                firstCode[std::size_t(length)] + unsigned(slot - firstIndex[std::size_t(length)]);
            const unsigned reversed = Reversed(canonical, length);
            for (unsigned fill = reversed; fill < fast.size(); fill += 1u << length) {
                fast[fill] = std::uint16_t(length << 9 | s);
            }
        }
    }
    // A single code of one bit is read whichever the bit.
    if (used == 1 && count[1] == 1) {
        fast.fill(std::uint16_t(1 << 9 | symbols[0]));
    }
    return true;
}

ZlibReader::ZlibReader(const Pieces& compressed)
    : pieces(compressed), history(new (std::nothrow) unsigned char[HISTORY_SIZE])
{
    if (history == nullptr) {
        Fail();
    }
}

bool ZlibReader::RefillWord()
{
    if (piece >= pieces.size() || pieces[piece].second - at < 8) {
        return false;
    }
    bits |= LittleEndian64(pieces[piece].first + at) << bitCount;
    at += std::size_t(63 - bitCount) / 8;
    bitCount |= 56;
    return true;
}

// As many whole bytes in the bit buffer as fit, eight at a time while the
// current piece has them, else one at a time across pieces.
void ZlibReader::Refill()
{
    while (piece < pieces.size() && at == pieces[piece].second) {
        ++piece;
        at = 0;
    }
    if (!RefillWord()) {
        Fill(57);
    }
}

// At least `wanted` bits in the buffer (at most 57), or false when the input
// ends first; it then holds what there was.
bool ZlibReader::Fill(int wanted)
{
    while (bitCount < wanted) {
        while (piece < pieces.size() && at == pieces[piece].second) {
            ++piece;
            at = 0;
        }
        if (piece == pieces.size()) {
            return false;
        }
        bits |= std::uint64_t(pieces[piece].first[at++]) << bitCount;
        bitCount += 8;
    }
    return true;
}

std::uint32_t ZlibReader::Take(int count)
{
    if (bitCount < count && !Fill(count)) {
        Fail();
        return 0;
    }
    const std::uint32_t value = std::uint32_t(bits & ((std::uint64_t(1) << count) - 1));
    bits >>= count;
    bitCount -= count;
    return value;
}

// The next symbol of the code, or -1 (the reader failed).
int ZlibReader::Decode(const Code& code)
{
    if (bitCount < 15) {
        Fill(15); // as many as there are
    }
    const std::uint16_t fast = code.fast[bits & ((1u << Code::FAST_BITS) - 1)];
    if (fast != 0 && (fast >> 9) <= bitCount) {
        bits >>= fast >> 9;
        bitCount -= fast >> 9;
        return fast & 511;
    }
    unsigned canonical = 0;
    for (int length = 1; length <= 15 && length <= bitCount; ++length) {
        canonical = canonical << 1 | unsigned(bits >> (length - 1) & 1);
        const unsigned offset = canonical - code.firstCode[std::size_t(length)];
        if (canonical >= code.firstCode[std::size_t(length)] && offset < code.count[std::size_t(length)]) {
            bits >>= length;
            bitCount -= length;
            return code.symbols[code.firstIndex[std::size_t(length)] + offset];
        }
    }
    Fail();
    return -1;
}

bool ZlibReader::ReadDynamicCodes()
{
    const int literalCount = int(Take(5)) + 257;
    const int distanceCount = int(Take(5)) + 1;
    const int lengthCodeCount = int(Take(4)) + 4;
    std::uint8_t codeLengths[19] = {};
    for (int i = 0; i < lengthCodeCount; ++i) {
        codeLengths[CODE_LENGTH_ORDER[i]] = std::uint8_t(Take(3));
    }
    Code lengthCode{};
    if (state == State::Failed || !lengthCode.Build(codeLengths, 19)) {
        return false;
    }
    std::uint8_t lengths[288 + 32] = {};
    const int total = literalCount + distanceCount;
    for (int i = 0; i < total;) {
        const int symbol = Decode(lengthCode);
        if (symbol < 0) {
            return false;
        }
        if (symbol < 16) {
            lengths[i++] = std::uint8_t(symbol);
            continue;
        }
        int repeat = 0;
        std::uint8_t value = 0;
        if (symbol == 16) {
            if (i == 0) {
                return false;
            }
            value = lengths[i - 1];
            repeat = 3 + int(Take(2));
        } else {
            repeat = symbol == 17 ? 3 + int(Take(3)) : 11 + int(Take(7));
        }
        if (state == State::Failed || repeat > total - i) {
            return false;
        }
        std::fill(lengths + i, lengths + i + repeat, value);
        i += repeat;
    }
    return literals.Build(lengths, literalCount) && distances.Build(lengths + literalCount, distanceCount);
}

bool ZlibReader::ReadBlockHeader()
{
    finalBlock = Take(1) != 0;
    const std::uint32_t type = Take(2);
    if (state == State::Failed) {
        return false;
    }
    if (type == 0) {
        Take(bitCount % 8); // to a byte boundary
        const std::uint32_t length = Take(16);
        const std::uint32_t complement = Take(16);
        if (state == State::Failed || (length ^ complement) != 0xFFFF) {
            return false;
        }
        storedLeft = length;
        state = State::Stored;
        return true;
    }
    if (type == 1) {
        std::uint8_t lengths[288 + 32];
        std::fill(lengths, lengths + 144, 8);
        std::fill(lengths + 144, lengths + 256, 9);
        std::fill(lengths + 256, lengths + 280, 7);
        std::fill(lengths + 280, lengths + 288, 8);
        std::fill(lengths + 288, lengths + 320, 5);
        literals.Build(lengths, 288);
        distances.Build(lengths + 288, 32);
    } else if (type == 3 || !ReadDynamicCodes()) {
        return false;
    }
    state = State::Codes;
    return true;
}

// The common case: literals and matches whose codes the tables hold,
// while the history has room and the current piece has bytes to refill
// from; anything else is left to InflateCodes, from the symbol it starts
// with. The state lives in locals here, since the history's bytes could
// alias it.
void ZlibReader::InflateFast()
{
    constexpr std::uint64_t FAST_MASK = (1u << Code::FAST_BITS) - 1;
    constexpr int LONGEST_CODE = 15;
    // A length code, its extra bits, a distance code and its extra bits.
    constexpr int MOST_MATCH_BITS = LONGEST_CODE + 5 + 15 + 13;
    if (piece >= pieces.size()) {
        return;
    }
    const unsigned char* const input = pieces[piece].first;
    const std::size_t inputSize = pieces[piece].second;
    unsigned char* const out = history.get();
    const std::size_t last = HISTORY_SIZE - MOST_MATCH - 8;
    std::uint64_t buffer = bits;
    int count = bitCount;
    std::size_t made = produced;
    std::size_t taken = at;
    // Eight bytes into the buffer, as many whole ones as fit.
    const auto refill = [&] {
        buffer |= LittleEndian64(input + taken) << count;
        taken += std::size_t(63 - count) / 8;
        count |= 56;
    };
    while (made < last) {
        if (count < LONGEST_CODE) {
            if (inputSize - taken < 8) {
                break;
            }
            refill();
        }
        const std::uint16_t fast = literals.fast[buffer & FAST_MASK];
        const int symbol = fast & 511;
        if (fast != 0 && symbol < END_OF_BLOCK) {
            buffer >>= fast >> 9;
            count -= fast >> 9;
            out[made++] = static_cast<unsigned char>(symbol);
            continue;
        }
        if (fast == 0 || symbol == END_OF_BLOCK || symbol - 257 >= 29) {
            break;
        }
        if (count < MOST_MATCH_BITS) {
            if (inputSize - taken < 8) {
                break;
            }
            refill();
        }
        const int codeLength = fast >> 9;
        const int lengthIndex = symbol - 257;
        const int lengthExtra = LENGTH_EXTRA[lengthIndex];
        std::uint64_t rest = buffer >> codeLength;
        const std::size_t length = LENGTH_BASE[lengthIndex] + std::size_t(rest & ((1u << lengthExtra) - 1));
        rest >>= lengthExtra;
        const std::uint16_t distanceFast = distances.fast[rest & FAST_MASK];
        const int distanceIndex = distanceFast & 511;
        if (distanceFast == 0 || distanceIndex >= 30) {
            break;
        }
        const int distanceLength = distanceFast >> 9;
        const int distanceExtra = DISTANCE_EXTRA[distanceIndex];
        rest >>= distanceLength;
        const std::size_t distance = DISTANCE_BASE[distanceIndex] + std::size_t(rest & ((1u << distanceExtra) - 1));
        if (distance > made) {
            break;
        }
        const int used = codeLength + lengthExtra + distanceLength + distanceExtra;
        buffer >>= used;
        count -= used;
        CopyMatch(out + made, distance, length);
        made += length;
    }
    bits = buffer;
    bitCount = count;
    produced = made;
    at = taken;
}

// Symbols into the history while a whole match (and the bytes a match's
// copy may write past its end) still fits.
void ZlibReader::InflateCodes()
{
    unsigned char* const out = history.get();
    while (produced + MOST_MATCH + 8 <= HISTORY_SIZE) {
        if (bitCount < 48 && !RefillWord()) {
            Refill();
        }
        // The fast path first; a symbol it leaves is decoded below, once the
        // room is checked again.
        const std::size_t before = produced;
        InflateFast();
        if (produced != before) {
            continue;
        }
        const int symbol = Decode(literals);
        if (symbol < END_OF_BLOCK) {
            if (symbol < 0) {
                return;
            }
            out[produced++] = static_cast<unsigned char>(symbol);
            continue;
        }
        if (symbol == END_OF_BLOCK) {
            state = finalBlock ? State::End : State::Block;
            return;
        }
        const int lengthIndex = symbol - 257;
        if (lengthIndex >= 29) {
            Fail();
            return;
        }
        const std::size_t length = LENGTH_BASE[lengthIndex] + Take(LENGTH_EXTRA[lengthIndex]);
        const int distanceIndex = Decode(distances);
        if (distanceIndex < 0 || distanceIndex >= 30) {
            Fail();
            return;
        }
        const std::size_t distance = DISTANCE_BASE[distanceIndex] + Take(DISTANCE_EXTRA[distanceIndex]);
        if (state == State::Failed || distance > produced) {
            Fail();
            return;
        }
        CopyMatch(out + produced, distance, length);
        produced += length;
    }
}

// A stored block's bytes into the history, as many as fit.
void ZlibReader::InflateStored()
{
    while (storedLeft > 0 && produced < HISTORY_SIZE) {
        if (bitCount >= 8) {
            history[produced++] = static_cast<unsigned char>(Take(8));
            --storedLeft;
            continue;
        }
        while (piece < pieces.size() && at == pieces[piece].second) {
            ++piece;
            at = 0;
        }
        if (piece == pieces.size()) {
            Fail();
            return;
        }
        const std::size_t count =
            std::min({std::size_t(storedLeft), HISTORY_SIZE - produced, pieces[piece].second - at});
        std::memcpy(history.get() + produced, pieces[piece].first + at, count);
        at += count;
        produced += count;
        storedLeft -= std::uint32_t(count);
    }
    if (storedLeft == 0) {
        state = finalBlock ? State::End : State::Block;
    }
}

// More bytes into the history, after moving what was read beyond the last
// 32 KiB out of the way.
void ZlibReader::Inflate()
{
    if (delivered > WINDOW) {
        const std::size_t drop = delivered - WINDOW;
        std::memmove(history.get(), history.get() + drop, produced - drop);
        produced -= drop;
        delivered -= drop;
    }
    const std::size_t before = produced;
    while (produced == before && state != State::End && state != State::Failed) {
        switch (state) {
        case State::Header: {
            const std::uint32_t method = Take(8);
            const std::uint32_t flags = Take(8);
            // Deflate, a window of at most 32 KiB, the header's check, no dictionary.
            if (state == State::Failed || (method & 0x0F) != 8 || method >> 4 > 7 || (method << 8 | flags) % 31 != 0 ||
                (flags & 0x20) != 0) {
                Fail();
            } else {
                state = State::Block;
            }
            break;
        }
        case State::Block:
            if (!ReadBlockHeader()) {
                Fail();
            }
            break;
        case State::Stored: InflateStored(); break;
        case State::Codes: InflateCodes(); break;
        default: break;
        }
    }
}

std::size_t ZlibReader::Read(unsigned char* out, std::size_t count)
{
    std::size_t made = 0;
    while (made < count) {
        if (delivered == produced) {
            if (state == State::End || state == State::Failed) {
                break;
            }
            Inflate();
            continue;
        }
        const std::size_t some = std::min(count - made, produced - delivered);
        std::memcpy(out + made, history.get() + delivered, some);
        delivered += some;
        made += some;
    }
    adler = Adler32(adler, out, made);
    return made;
}

bool ZlibReader::Ended()
{
    // The stream may end right after the last byte asked for.
    unsigned char none[1];
    if (Read(none, 1) != 0 || state != State::End) {
        return false;
    }
    Take(bitCount % 8);
    const std::uint32_t checksum = Take(8) << 24 | Take(8) << 16 | Take(8) << 8 | Take(8);
    if (state == State::Failed || checksum != adler) {
        return false;
    }
    while (piece < pieces.size() && at == pieces[piece].second) {
        ++piece;
        at = 0;
    }
    return bitCount == 0 && piece == pieces.size();
}

} // namespace pelk::detail
