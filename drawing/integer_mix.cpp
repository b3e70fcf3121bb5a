#include "integer_mix.h"

#include "blend.h"

#include <cmath>
#include <cstring>

namespace pelk::detail {

bool MatchesDoubleRule(const IntegerMix& mix, float factor)
{
    if (!IsUnitFactor(factor) || mix.keep + mix.take > 256 || mix.bias > 255) {
        return false;
    }
    const BlendFactor rule(factor);
    for (std::uint32_t old = 0; old < 256; ++old) {
        for (std::uint32_t value = 0; value < 256; ++value) {
            if (mix.Channel(old, value) != rule.Mix(old, value)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<IntegerMix> FindIntegerMix(float factor)
{
    if (!IsUnitFactor(factor)) {
        return std::nullopt;
    }
    // The nearest weights below and above each share; a mismatch shows at the
    // first few pairs, so the candidates that fail cost little.
    const double keep = std::floor(static_cast<double>(factor) * 256.0);
    const double take = std::floor((1.0 - static_cast<double>(factor)) * 256.0);
    for (double keepWeight : {keep, keep + 1.0}) {
        for (double takeWeight : {take, take + 1.0}) {
            if (keepWeight + takeWeight > 256.0) {
                continue;
            }
            const IntegerMix mix{static_cast<std::uint16_t>(keepWeight), static_cast<std::uint16_t>(takeWeight), 0};
            if (MatchesDoubleRule(mix, factor)) {
                return mix;
            }
        }
    }
    return std::nullopt;
}

const IntegerMix* CachedIntegerMix(float factor)
{
    // Keyed by the factor's bits, so that NaN and -0 are remembered too. The
    // engine draws from one thread.
    static std::uint32_t cachedBits = 0;
    static bool cached = false;
    static std::optional<IntegerMix> mix;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &factor, sizeof bits);
    if (!cached || bits != cachedBits) {
        mix = FindIntegerMix(factor);
        cachedBits = bits;
        cached = true;
    }
    return mix ? &*mix : nullptr;
}

} // namespace pelk::detail
