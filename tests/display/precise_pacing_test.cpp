#include "display/screen.h"
#include "platform/memory/display_memory.h"
#include "support/fake_clocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

namespace memory = pelk::memory_display;

class PrecisePacingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        memory::Reset();
        PELKScreen::Open("t", 2, 2, 32, 0);
    }
    void TearDown() override
    {
        PELKScreen::SetFixedFrameSeconds(0);
        PELKScreen::Close();
        memory::Reset();
    }
};

// The k-th deadline is the start plus k exact intervals, rounded once.
std::uint64_t Deadline(std::uint64_t start, double fps, int k)
{
    return start + static_cast<std::uint64_t>(std::llround(k * 1e6 / fps));
}

// Busy or sleeping, every frame is released at its deadline to the
// microsecond, and 300 frames take 300 intervals exactly.
TEST_F(PrecisePacingTest, ReleasesEachFrameAtItsDeadline)
{
    for (const double fps : {30.0, 60.0, 100.0, 144.0}) {
        for (const int sleep : {0, 1}) {
            FakeMicroClock clock(5000, 1);
            FakeMicroSleep sleeper(40);
            ASSERT_EQ(PELKScreen::SetPreciseFrameRate(fps), fps); // reads 5000
            PELKScreen::SetSleepPacing(sleep);
            for (int k = 1; k <= 300; ++k) {
                FakeMicroClock::Advance(1234); // drawing
                PELKScreen::WaitFrame();
                ASSERT_EQ(FakeMicroClock::Now() - 1, Deadline(5000, fps, k)) << fps << " fps, frame " << k;
            }
            EXPECT_EQ(FakeMicroSleep::Calls(), sleep ? 300 : 0);
            EXPECT_EQ(FakeMicroClock::Now() - 1 - 5000, std::uint64_t(std::llround(300 * 1e6 / fps)));
            PELKScreen::SetSleepPacing(0);
        }
    }
}

// A frame drawn late is released at once, and the next deadline stays where
// it was: lateness does not accumulate. One later than a whole interval
// starts the deadlines afresh from its release, with no burst after it.
TEST_F(PrecisePacingTest, LateFramesDoNotPushTheDeadlinesAfterThem)
{
    FakeMicroClock clock(0, 1);
    PELKScreen::SetPreciseFrameRate(100); // reads 0: deadlines 10000, 20000, ...
    const struct {
        std::uint64_t drawnAt;  // the clock when WaitFrame is called
        std::uint64_t released; // the clock's last reading in it
    } steps[] = {
        {3000, 10000},  // early: waits
        {24000, 24000}, // 4 ms late: at once, and the next deadline stays 30000
        {30000, 30000}, // on time
        {42000, 42000}, // 2 ms late
        {65000, 65000}, // more than an interval late (due 50000): afresh
        {66000, 75000}, // 65000 + one interval
        {80000, 85000},
    };
    for (const auto& step : steps) {
        FakeMicroClock::Set(step.drawnAt);
        PELKScreen::WaitFrame();
        EXPECT_EQ(FakeMicroClock::Now() - 1, step.released) << "drawn at " << step.drawnAt;
    }
}

// The sleep goes to the deadline itself (the platform wakes shortly before
// it) and is skipped when the deadline has passed; a sleep that overran is
// not spun after.
TEST_F(PrecisePacingTest, SleepingPacingSleepsToTheDeadline)
{
    FakeMicroClock clock(1000, 1);
    FakeMicroSleep overrunning(-300);
    PELKScreen::SetPreciseFrameRate(50); // reads 1000: deadline 21000
    PELKScreen::SetSleepPacing(1);
    PELKScreen::WaitFrame();
    EXPECT_EQ(FakeMicroSleep::LastDeadline(), 21000u);
    EXPECT_EQ(FakeMicroClock::Now(), 21301u); // one read after waking at 21300
    FakeMicroClock::Set(45000);               // past the deadline 41000
    PELKScreen::WaitFrame();
    EXPECT_EQ(FakeMicroSleep::Calls(), 1);
    EXPECT_EQ(FakeMicroClock::Now(), 45001u);
}

// Rates that would hang, spin or mean nothing are clamped or refused, each
// with a message naming the call; 0 turns pacing off quietly.
TEST_F(PrecisePacingTest, OutOfRangeRatesAreClampedOrRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // clang-format off
    const struct {
        double asked;
        double paced;  // after the call, from a pacing of 60
        bool message;
    } cases[] = {
        {144, 144, false},
        {0, 0, false},
        {1e9, 1000, true},
        {1000.5, 1000, true},
        {0.001, 0.1, true},
        {-30, 60, true},
        {nan, 60, true},
        {infinity, 60, true},
        {-infinity, 60, true},
    };
    // clang-format on
    FakeMicroClock clock(0, 1);
    for (const auto& c : cases) {
        PELKScreen::SetPreciseFrameRate(60);
        testing::internal::CaptureStderr();
        EXPECT_EQ(PELKScreen::SetPreciseFrameRate(c.asked), c.paced) << c.asked;
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.message) {
            EXPECT_NE(said.find("PELKScreen::SetPreciseFrameRate"), std::string::npos) << c.asked << ": " << said;
            EXPECT_NE(said.find("imágenes por segundo"), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "") << c.asked;
        }
        PELKScreen::WaitFrame(); // returns: neither a hang nor a crash
    }
}

// SetFrameRate takes the pacing back to whole milliseconds, Open and Close
// turn the precise pacing off; without it, waiting reads no microsecond clock.
TEST_F(PrecisePacingTest, TheMillisecondPacingAndOpenTakeOver)
{
    FakeMicroClock micro(0, 1);
    FakeFrameClock milli(1000, 1);
    PELKScreen::SetPreciseFrameRate(60);
    PELKScreen::SetFrameRate(30);
    const int microReads = FakeMicroClock::Reads();
    PELKScreen::WaitFrame();
    EXPECT_EQ(PELKScreen::lastFrameTime, 1033u);
    EXPECT_EQ(FakeMicroClock::Reads(), microReads);

    PELKScreen::SetPreciseFrameRate(60);
    EXPECT_EQ(PELKScreen::frameInterval, 0u);
    PELKScreen::Close();
    PELKScreen::Open("t", 2, 2, 32, 0);
    const int before = FakeMicroClock::Reads();
    PELKScreen::WaitFrame();
    EXPECT_EQ(FakeMicroClock::Reads(), before);
}

// The measured length runs from release to release on the microsecond
// clock, unpaced too, where the millisecond FrameSeconds sees 0.
TEST_F(PrecisePacingTest, MeasuredFrameSecondsCountsMicroseconds)
{
    FakeMicroClock micro(0, 0);
    FakeFrameClock milli(7, 0);
    PELKScreen::SetFrameRate(0);
    const std::uint64_t releases[] = {100, 350, 1350, 1350};
    const double seconds[] = {0.0, 0.00025, 0.001, 0.0};
    for (int i = 0; i < 4; ++i) {
        FakeMicroClock::Set(releases[i]);
        PELKScreen::Present();
        EXPECT_DOUBLE_EQ(PELKScreen::MeasuredFrameSeconds(), seconds[i]) << i;
        EXPECT_EQ(PELKScreen::FrameSeconds(), 0.0);
    }

    PELKScreen::SetPreciseFrameRate(40); // deadlines 1350 + 25000 k
    FakeMicroClock::Set(30000);          // frame 1 late by 3650
    PELKScreen::Present();
    FakeMicroClock::Set(51350); // frame 2 on time
    PELKScreen::Present();
    EXPECT_DOUBLE_EQ(PELKScreen::MeasuredFrameSeconds(), 0.02135);

    PELKScreen::Close();
    PELKScreen::Open("t", 2, 2, 32, 0);
    EXPECT_EQ(PELKScreen::MeasuredFrameSeconds(), 0.0);
}

// A fixed step stands for both lengths on every frame until 0 gives the
// measured ones back; a negative or non-finite step is refused.
TEST_F(PrecisePacingTest, FixedFrameSecondsMakesRunsReproducible)
{
    FakeMicroClock micro(0, 777);
    EXPECT_EQ(PELKScreen::SetFixedFrameSeconds(1.0 / 60), 1);
    for (int i = 0; i < 3; ++i) {
        PELKScreen::Present();
        EXPECT_EQ(PELKScreen::FrameSeconds(), 1.0 / 60);
        EXPECT_EQ(PELKScreen::MeasuredFrameSeconds(), 1.0 / 60);
    }
    for (const double bad : {-0.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(PELKScreen::SetFixedFrameSeconds(bad), 0) << bad;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("PELKScreen::SetFixedFrameSeconds"), std::string::npos);
        EXPECT_EQ(PELKScreen::FrameSeconds(), 1.0 / 60);
    }
    EXPECT_EQ(PELKScreen::SetFixedFrameSeconds(0), 1);
    PELKScreen::Present();
    EXPECT_DOUBLE_EQ(PELKScreen::MeasuredFrameSeconds(), 0.000777);
}

} // namespace
