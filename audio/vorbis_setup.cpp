#include "vorbis_setup.h"

#include "ogg_pages.h"

#include <cstdint>
#include <vector>

namespace pelk::detail {

namespace {

// Vorbis packs fields from each byte's lowest bit up. A read past the end
// gives zeros and marks the reader spent, so a walk never needs more than
// the packet's bits, whatever counts the fields claim.
class SetupBits {
public:
    explicit SetupBits(const std::vector<unsigned char>& packet) : bytes(packet), end(std::uint64_t(packet.size()) * 8)
    {
    }

    std::uint32_t Read(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (at >= end) {
                spent = true;
                return 0;
            }
            value |= std::uint32_t((bytes[std::size_t(at / 8)] >> (at % 8)) & 1) << i;
            ++at;
        }
        return value;
    }

    void Skip(std::uint64_t count)
    {
        if (count > end - at) {
            at = end;
            spent = true;
            return;
        }
        at += count;
    }

    bool Spent() const { return spent; }

private:
    const std::vector<unsigned char>& bytes;
    const std::uint64_t end;
    std::uint64_t at = 0;
    bool spent = false;
};

int BitsOf(std::uint32_t value)
{
    int bits = 0;
    for (; value != 0; value >>= 1) {
        ++bits;
    }
    return bits;
}

int OnesIn(std::uint32_t value)
{
    int ones = 0;
    for (; value != 0; value >>= 1) {
        ones += int(value & 1);
    }
    return ones;
}

// The largest r with r to the power dimensions at most entries.
std::uint64_t Lookup1Values(std::uint32_t entries, std::uint32_t dimensions)
{
    if (dimensions == 1) {
        return entries;
    }
    // With two dimensions or more r stays below 4,097 (entries has 24 bits).
    for (std::uint64_t r = 0;; ++r) {
        std::uint64_t power = 1;
        for (std::uint32_t i = 0; i < dimensions && power <= entries; ++i) {
            power *= r + 1;
        }
        if (power > entries) {
            return r;
        }
    }
}

// Where a walk stops early: Refused at a field that breaks the format,
// where stb stops on its own before the mappings, Overruns at what it
// would not survive.
enum class Walk { Going, Refused, Overruns };

Walk Codebook(SetupBits& bits)
{
    if (bits.Read(24) != 0x564342) {
        return Walk::Refused;
    }
    const std::uint32_t dimensions = bits.Read(16);
    const std::uint32_t entries = bits.Read(24);
    if (bits.Read(1) != 0) {
        std::uint32_t entry = 0;
        for (bits.Read(5); entry < entries && !bits.Spent();) {
            entry += bits.Read(BitsOf(entries - entry));
        }
        if (entry > entries) {
            return Walk::Refused;
        }
    } else {
        const bool sparse = bits.Read(1) != 0;
        for (std::uint32_t i = 0; i < entries && !bits.Spent(); ++i) {
            if (!sparse || bits.Read(1) != 0) {
                bits.Read(5);
            }
        }
    }
    const std::uint32_t lookup = bits.Read(4);
    if (lookup > 2) {
        return Walk::Refused;
    }
    if (lookup != 0) {
        bits.Skip(64);
        const std::uint32_t valueBits = bits.Read(4) + 1;
        bits.Read(1);
        if (lookup == 1 && dimensions == 0) {
            return Walk::Refused;
        }
        const std::uint64_t values =
            lookup == 1 ? Lookup1Values(entries, dimensions) : std::uint64_t(entries) * dimensions;
        bits.Skip(values * valueBits);
    }
    return Walk::Going;
}

Walk Floor(SetupBits& bits)
{
    const std::uint32_t type = bits.Read(16);
    if (type == 0) {
        bits.Skip(8 + 16 + 16 + 6 + 8);
        bits.Skip(8 * (bits.Read(4) + 1));
        return Walk::Going;
    }
    if (type != 1) {
        return Walk::Refused;
    }
    std::uint32_t classOf[31];
    const std::uint32_t partitions = bits.Read(5);
    std::uint32_t classes = 0;
    for (std::uint32_t i = 0; i < partitions; ++i) {
        classOf[i] = bits.Read(4);
        classes = classOf[i] + 1 > classes ? classOf[i] + 1 : classes;
    }
    std::uint32_t dimensionsOf[16];
    for (std::uint32_t i = 0; i < classes; ++i) {
        dimensionsOf[i] = bits.Read(3) + 1;
        const std::uint32_t subclasses = bits.Read(2);
        bits.Skip((subclasses != 0 ? 8 : 0) + 8 * (1u << subclasses));
    }
    bits.Read(2);
    const int rangeBits = int(bits.Read(4));
    for (std::uint32_t i = 0; i < partitions; ++i) {
        bits.Skip(std::uint64_t(dimensionsOf[classOf[i]]) * std::uint64_t(rangeBits));
    }
    return Walk::Going;
}

Walk Residue(SetupBits& bits)
{
    if (bits.Read(16) > 2) {
        return Walk::Refused;
    }
    bits.Skip(24 + 24 + 24);
    const std::uint32_t classifications = bits.Read(6) + 1;
    bits.Skip(8);
    int books = 0;
    for (std::uint32_t i = 0; i < classifications; ++i) {
        std::uint32_t cascade = bits.Read(3);
        if (bits.Read(1) != 0) {
            cascade |= bits.Read(5) << 3;
        }
        books += OnesIn(cascade);
    }
    bits.Skip(8 * std::uint64_t(books));
    return Walk::Going;
}

Walk Mapping(SetupBits& bits, std::uint32_t channels)
{
    if (bits.Read(16) != 0) {
        return Walk::Refused;
    }
    const std::uint32_t submaps = bits.Read(1) != 0 ? bits.Read(4) + 1 : 1;
    if (submaps == 16) {
        return Walk::Overruns;
    }
    if (bits.Read(1) != 0) {
        bits.Skip(std::uint64_t(bits.Read(8) + 1) * 2 * std::uint64_t(BitsOf(channels - 1)));
    }
    if (bits.Read(2) != 0) {
        return Walk::Refused;
    }
    bits.Skip((submaps > 1 ? 4 * std::uint64_t(channels) : 0) + 24 * std::uint64_t(submaps));
    return Walk::Going;
}

Walk TimeDomain(SetupBits& bits)
{
    return bits.Read(16) == 0 ? Walk::Going : Walk::Refused;
}

// A count of countBits bits (plus one) and that many of a section's entries.
template <typename Section>
Walk Repeated(SetupBits& bits, int countBits, Section section)
{
    for (std::uint32_t i = 0, count = bits.Read(countBits) + 1; i < count; ++i) {
        if (const Walk walk = section(bits); walk != Walk::Going || bits.Spent()) {
            return walk;
        }
    }
    return Walk::Going;
}

// The setup's fields in their order, with the channel count of the
// identification header.
Walk Setup(SetupBits& bits, std::uint32_t channels)
{
    Walk walk = Repeated(bits, 8, Codebook);
    walk = walk == Walk::Going ? Repeated(bits, 6, TimeDomain) : walk;
    walk = walk == Walk::Going ? Repeated(bits, 6, Floor) : walk;
    walk = walk == Walk::Going ? Repeated(bits, 6, Residue) : walk;
    walk = walk == Walk::Going ? Repeated(bits, 6, [channels](SetupBits& b) { return Mapping(b, channels); }) : walk;
    if (walk == Walk::Going) {
        // The modes (blockflag, window and transform types, mapping), then the framing bit.
        bits.Skip((bits.Read(6) + 1) * std::uint64_t(1 + 16 + 16 + 8) + 1);
    }
    return walk;
}

} // namespace

bool VorbisSetupFits(const unsigned char* pages, std::size_t size)
{
    // The identification header's channel count; stb refuses a stream without one itself.
    constexpr std::size_t CHANNELS_AT = 11;
    const std::vector<unsigned char> identification = JoinedPacket(pages, size, 0).bytes;
    const OggPacket setup = JoinedPacket(pages, size, 2);
    if (identification.size() <= CHANNELS_AT || identification[CHANNELS_AT] == 0 || setup.bytes.size() < 7) {
        return true;
    }
    SetupBits bits(setup.bytes);
    bits.Skip(7 * 8);
    const Walk walk = Setup(bits, identification[CHANNELS_AT]);
    return walk == Walk::Refused || (walk == Walk::Going && !(bits.Spent() && setup.whole));
}

} // namespace pelk::detail
