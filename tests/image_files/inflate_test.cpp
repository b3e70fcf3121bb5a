// The piecewise inflater and its checksum against plain references: the
// Adler-32 of a byte at a time, and the bytes deflated, over lengths that
// cross the checksum's reduction and the inflater's fast and careful paths.

#include "image_files/adler32.h"
#include "image_files/image_codecs.h"
#include "image_files/zlib_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t ByteByByteAdler32(const Bytes& bytes)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (unsigned char byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

TEST(InflateTest, Adler32IsTheSumOfOneByteAtATime)
{
    std::mt19937 random(3);
    for (std::size_t size : {0, 1, 15, 16, 17, 5535, 5536, 5551, 5552, 5553, 11104, 100003}) {
        for (const bool all255 : {false, true}) {
            Bytes bytes(size);
            for (unsigned char& byte : bytes) {
                byte = all255 ? 0xFF : static_cast<unsigned char>(random());
            }
            EXPECT_EQ(pelk::detail::Adler32(1, bytes.data(), bytes.size()), ByteByByteAdler32(bytes))
                << size << (all255 ? " bytes of 255" : " random bytes");
        }
    }
    const std::string known = "Wikipedia";
    EXPECT_EQ(pelk::detail::Adler32(1, reinterpret_cast<const unsigned char*>(known.data()), known.size()),
              0x11E60398u);
}

// Runs that repeat the bytes 1 to 40 back, of every length a match has,
// between random literals, inflated in pieces of awkward sizes.
TEST(InflateTest, MatchesOfEveryNearDistanceAndLengthComeBackWhole)
{
    std::mt19937 random(11);
    Bytes bytes;
    for (std::size_t distance = 1; distance <= 40; ++distance) {
        for (std::size_t length = 3; length <= 258; length += 17) {
            for (std::size_t i = 0; i < distance; ++i) {
                bytes.push_back(static_cast<unsigned char>(random()));
            }
            for (std::size_t i = 0; i < length; ++i) {
                bytes.push_back(bytes[bytes.size() - distance]);
            }
        }
    }
    const Bytes stream = pelk::detail::DeflateZlib(bytes.data(), bytes.size());
    ASSERT_FALSE(stream.empty());
    for (const std::size_t split : {std::size_t(1), std::size_t(7), std::size_t(4096), stream.size()}) {
        SCOPED_TRACE("pieces of " + std::to_string(split) + " bytes");
        pelk::detail::ZlibReader::Pieces pieces;
        for (std::size_t at = 0; at < stream.size(); at += split) {
            pieces.emplace_back(stream.data() + at, std::min(split, stream.size() - at));
        }
        pelk::detail::ZlibReader reader(pieces);
        Bytes out(bytes.size());
        std::size_t done = 0;
        for (std::size_t step = 1; done < out.size(); step = step * 3 + 1) {
            const std::size_t got = reader.Read(out.data() + done, std::min(step, out.size() - done));
            ASSERT_GT(got, 0u);
            done += got;
        }
        EXPECT_TRUE(out == bytes);
        EXPECT_TRUE(reader.Ended());
    }
}

} // namespace
