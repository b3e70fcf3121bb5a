// The AVX2 resampling kernels, taken only when the CPU reports AVX2: eight
// output frames at a time, their four frames each gathered, the weights and
// sums in the portable kernel's 32-bit integers, so the samples are its own.

#include "../simd/pixel_path.h"

#if PELK_X86_SIMD

#include "resampling.h"

#include <cstdint>
#include <immintrin.h>

#include "../simd/target_avx2_begin.h"

namespace pelk::detail {
namespace {

// The 16-bit samples in the low and the high halves of each 32-bit lane.
__m256i LowHalves(__m256i pairs)
{
    return _mm256_srai_epi32(_mm256_slli_epi32(pairs, 16), 16);
}

__m256i HighHalves(__m256i pairs)
{
    return _mm256_srai_epi32(pairs, 16);
}

// Pairs of adjacent samples at `at` + offsets (in samples).
__m256i Gathered(const std::int16_t* at, __m256i offsets)
{
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(at), offsets, 2);
}

struct Weights8 {
    __m256i w0, w1, w2, w3;
};

// CatmullRomWeights, lane by lane.
Weights8 CatmullRomWeights8(__m256i t)
{
    const __m256i t2 = _mm256_srai_epi32(_mm256_mullo_epi32(t, t), 15);
    const __m256i t3 = _mm256_srai_epi32(_mm256_mullo_epi32(t2, t), 15);
    const __m256i twoT2 = _mm256_add_epi32(t2, t2);
    Weights8 w;
    w.w0 = _mm256_srai_epi32(_mm256_sub_epi32(_mm256_sub_epi32(twoT2, t3), t), 1);
    const __m256i threeT3 = _mm256_add_epi32(_mm256_add_epi32(t3, t3), t3);
    w.w2 = _mm256_srai_epi32(_mm256_add_epi32(_mm256_sub_epi32(_mm256_add_epi32(twoT2, twoT2), threeT3), t), 1);
    w.w3 = _mm256_srai_epi32(_mm256_sub_epi32(t3, t2), 1);
    w.w1 = _mm256_sub_epi32(_mm256_sub_epi32(_mm256_sub_epi32(_mm256_set1_epi32(32768), w.w0), w.w2), w.w3);
    return w;
}

// Weighted, lane by lane.
__m256i Weighted8(const Weights8& w, __m256i p0, __m256i p1, __m256i p2, __m256i p3)
{
    const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(w.w0, p0), _mm256_mullo_epi32(w.w1, p1)),
                                         _mm256_add_epi32(_mm256_mullo_epi32(w.w2, p2), _mm256_mullo_epi32(w.w3, p3)));
    const __m256i y = _mm256_srai_epi32(sum, 15);
    return _mm256_max_epi32(_mm256_min_epi32(y, _mm256_set1_epi32(32767)), _mm256_set1_epi32(-32768));
}

// Adds eight frames' left and right, times the gains and shifted by 16, into acc.
void Accumulate(std::int32_t* acc, __m256i first, __m256i second, __m256i left, __m256i right)
{
    const __m256i l = _mm256_srai_epi32(_mm256_mullo_epi32(first, left), 16);
    const __m256i r = _mm256_srai_epi32(_mm256_mullo_epi32(second, right), 16);
    // Frames 0, 1, 4, 5 and 2, 3, 6, 7, each left then right.
    const __m256i low = _mm256_unpacklo_epi32(l, r);
    const __m256i high = _mm256_unpackhi_epi32(l, r);
    auto* into = reinterpret_cast<__m256i*>(acc);
    _mm256_storeu_si256(into, _mm256_add_epi32(_mm256_loadu_si256(into), _mm256_permute2x128_si256(low, high, 0x20)));
    _mm256_storeu_si256(into + 1,
                        _mm256_add_epi32(_mm256_loadu_si256(into + 1), _mm256_permute2x128_si256(low, high, 0x31)));
}

template <int CHANNELS>
std::uint64_t Resample(const ResampledRun& run, std::int32_t* acc)
{
    const std::uint64_t p = run.position;
    const std::uint64_t s = run.step;
    // The positions of frames 0, 1, 4, 5 and of 2, 3, 6, 7 of a group, so
    // that taking the same words of both lists gives all eight in order.
    __m256i outer = _mm256_setr_epi64x(static_cast<long long>(p), static_cast<long long>(p + s),
                                       static_cast<long long>(p + 4 * s), static_cast<long long>(p + 5 * s));
    __m256i inner = _mm256_setr_epi64x(static_cast<long long>(p + 2 * s), static_cast<long long>(p + 3 * s),
                                       static_cast<long long>(p + 6 * s), static_cast<long long>(p + 7 * s));
    const __m256i advance = _mm256_set1_epi64x(static_cast<long long>(8 * s));
    const __m256i left = _mm256_set1_epi32(run.left);
    const __m256i right = _mm256_set1_epi32(run.right);
    const __m256i fraction = _mm256_set1_epi32(0x7FFF);
    std::uint64_t position = p;
    int done = 0;
    for (; done + 8 <= run.count; done += 8) {
        const __m256 a = _mm256_castsi256_ps(outer);
        const __m256 b = _mm256_castsi256_ps(inner);
        const __m256i whole = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
        const __m256i part = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        // Frames from the group's first, which is at most eight steps away.
        const std::int64_t first = static_cast<std::int64_t>(position >> 32);
        const __m256i frames = _mm256_sub_epi32(whole, _mm256_set1_epi32(static_cast<int>(first)));
        const std::int16_t* at = run.samples + first * CHANNELS;
        const Weights8 w = CatmullRomWeights8(_mm256_and_si256(_mm256_srli_epi32(part, 17), fraction));
        if (CHANNELS == 1) {
            const __m256i before = Gathered(at - 1, frames); // p0, p1
            const __m256i after = Gathered(at + 1, frames);  // p2, p3
            const __m256i y = Weighted8(w, LowHalves(before), HighHalves(before), LowHalves(after), HighHalves(after));
            Accumulate(acc + 2 * done, y, y, left, right);
        } else {
            const __m256i offsets = _mm256_slli_epi32(frames, 1);
            const __m256i f0 = Gathered(at - 2, offsets); // each frame's left, right
            const __m256i f1 = Gathered(at, offsets);
            const __m256i f2 = Gathered(at + 2, offsets);
            const __m256i f3 = Gathered(at + 4, offsets);
            const __m256i l = Weighted8(w, LowHalves(f0), LowHalves(f1), LowHalves(f2), LowHalves(f3));
            const __m256i r = Weighted8(w, HighHalves(f0), HighHalves(f1), HighHalves(f2), HighHalves(f3));
            Accumulate(acc + 2 * done, l, r, left, right);
        }
        outer = _mm256_add_epi64(outer, advance);
        inner = _mm256_add_epi64(inner, advance);
        position += 8 * s;
    }
    ResampledRun rest = run;
    rest.position = position;
    rest.count = run.count - done;
    return CHANNELS == 1 ? ResampleMonoPlain(rest, acc + 2 * done) : ResampleStereoPlain(rest, acc + 2 * done);
}

std::uint64_t ResampleMono(const ResampledRun& run, std::int32_t* acc)
{
    return Resample<1>(run, acc);
}

std::uint64_t ResampleStereo(const ResampledRun& run, std::int32_t* acc)
{
    return Resample<2>(run, acc);
}

} // namespace
} // namespace pelk::detail

#include "../simd/target_end.h"

namespace pelk::detail {
extern const ResamplingKernels AVX2_RESAMPLING_KERNELS{ResampleMono, ResampleStereo};
} // namespace pelk::detail

#endif
