#pragma once

// A zlib stream (RFC 1950, 1951) inflated a piece at a time, for images too
// large to inflate whole: it keeps only its 32 KiB window. It refuses what
// the whole-stream inflaters refuse: damaged data, a code that overflows
// its lengths or leaves them unfilled (but an empty code or a single code
// of one bit), a distance before the start, a wrong checksum, and bytes
// after the stream.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace pelk::detail {

class ZlibReader {
public:
    using Pieces = std::vector<std::pair<const unsigned char*, std::size_t>>;

    // The stream is the pieces one after the other (a PNG's data chunks).
    explicit ZlibReader(const Pieces& pieces);

    // Inflates up to count bytes into out; fewer when the stream ends, runs
    // out of input, is damaged, or memory runs out.
    std::size_t Read(unsigned char* out, std::size_t count);
    // Whether the stream ends where reading stopped: its last block done,
    // its checksum right, and no byte after it.
    bool Ended();

    // A Huffman code's decoding: a table of the first bits, then the
    // canonical codes of each length.
    struct Code {
        static constexpr int FAST_BITS = 10;
        std::array<std::uint16_t, 1 << FAST_BITS> fast; // length << 9 | symbol, 0 when longer
        std::array<std::uint16_t, 17> firstCode;
        std::array<std::uint16_t, 17> firstIndex;
        std::array<std::uint16_t, 17> count;
        std::array<std::uint16_t, 288> symbols;
        bool Build(const std::uint8_t* lengths, int symbolCount);
    };

private:
    enum class State { Header, Block, Stored, Codes, End, Failed };

    // Eight bytes into the bit buffer at once (as many whole ones as fit),
    // when the current piece has them; the first byte is the lowest.
    bool RefillWord();
    void Refill();
    bool Fill(int bits);
    std::uint32_t Take(int bits);
    int Decode(const Code& code);
    bool ReadBlockHeader();
    bool ReadDynamicCodes();
    void Inflate();
    void InflateCodes();
    void InflateFast();
    void InflateStored();
    void Fail() { state = State::Failed; }

    const Pieces& pieces;
    std::size_t piece = 0;
    std::size_t at = 0; // in the current piece
    std::uint64_t bits = 0;
    int bitCount = 0;
    State state = State::Header;
    bool finalBlock = false;
    std::uint32_t storedLeft = 0;
    std::uint32_t adler = 1;
    // The bytes inflated and not yet read, after up to 32 KiB of those read
    // before (the window back-references reach into).
    std::unique_ptr<unsigned char[]> history;
    std::size_t produced = 0;
    std::size_t delivered = 0;
    Code literals{};
    Code distances{};
};

} // namespace pelk::detail
