/*
 * Checks a cubic B-spline path from its basis matrix through sampling and playback to loading from
 * a text file. Each control point carries a step count, and four consecutive points form a segment
 * sampled as often as its first point's count says, so the last three points start no segment. The
 * calls run in a fixed order: Allocate sets the capacity, AddPoint fills it, and Build turns the
 * segments into samples that Next and Previous walk with a cursor. LoadPath does all of that from
 * a file. Expected values are worked out from the weights, which at t = 0 are 1/6, 4/6, 1/6 and 0.
 */
#include "scene/spline.h"

#include "support/text_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Fixture for the tests that load a path from disk. Each LoadText overwrites the same file, and
// TearDown removes it; where a test wrote none, std::remove merely returns an error that is
// ignored.
class SplineTest : public testing::Test {
protected:
    void TearDown() override { std::remove(path.c_str()); }

    // LoadPath also builds the samples, so callers check GetSampleCount straight afterwards
    // without calling Build.
    void LoadText(PELKSpline& spline, const std::string& text)
    {
        WriteText(path, text);
        spline.LoadPath(path.c_str());
    }

    const std::string path = TestFileName(".path");
};

// The first number is the point count; each line after it holds x, y, z and a step count. Five
// points make two segments of 10 steps, 20 samples in all.
const char* const SQUARE_PATH = "5\n0 0 0 10\n1 0 0 10\n1 1 0 10\n0 1 0 10\n0 0 0 10\n";

std::string WithCarriageReturns(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        result += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return result;
}

// EXPECT_FLOAT_EQ allows a few units in the last place, so rounding in the weighted sums does not
// fail a test.
void ExpectPoint(const PELKPoint3D& p, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
    EXPECT_FLOAT_EQ(p.z, z);
}

TEST(SplineBasisTest, BasisIsSixTimesTheUniformCubicBSpline)
{
    // Rows stand for t^3, t^2, t and 1, columns for the four control points. The last row, 1 4 1
    // 0, is therefore the weights at t = 0 before the division by six.
    const PELKSpline spline;
    const float expected[4][4] = {{-1, 3, -3, 1}, {3, -6, 3, 0}, {-3, 0, 3, 0}, {1, 4, 1, 0}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(spline.basis.m[r][c], expected[r][c]);
        }
    }
    EXPECT_EQ(spline.controlPoints, nullptr);
    EXPECT_EQ(spline.sampleCount, 0);
}

TEST(SplineBuildTest, FourPointsWithOneStepGiveOneSampleAtTZero)
{
    PELKSpline spline;
    spline.Allocate(4);
    spline.AddPoint(0, 0, 0, 1);
    spline.AddPoint(6, 0, 0, 1);
    spline.AddPoint(0, 6, 12, 1);
    spline.AddPoint(9, 9, 9, 1);
    spline.Build();
    ASSERT_EQ(spline.GetSampleCount(), 1);
    // At t = 0 the fourth point has no weight: x = 4 * 6 / 6 = 4, y = 6 / 6 = 1, z = 12 / 6 = 2.
    ExpectPoint(spline.samples[0], 4, 1, 2);
    EXPECT_EQ(spline.samples[0].w, 1.0f);
}

// Control points at x = 0, 1, 2, 3 put the segment at x = 1 + t (the weights
// reproduce a straight line), so ten steps sample x = 1.0, 1.1, ... 1.9: t
// runs from 0 in steps of 0.1 and never reaches 1.
TEST(SplineBuildTest, TRunsInStepsFromZeroAndNeverReachesOne)
{
    PELKSpline spline;
    spline.Allocate(4);
    for (int i = 0; i < 4; ++i) {
        spline.AddPoint(static_cast<float>(i), 0, 0, 10);
    }
    spline.Build();
    ASSERT_EQ(spline.GetSampleCount(), 10);
    const float expected[10] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f};
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(spline.samples[k].x, expected[k], 1e-6f) << "sample " << k;
    }
    // Evaluate(1.0f, 0) gives x = 2, the place where a following segment would start; sampling it
    // here as well would double that point at every joint.
    EXPECT_LT(spline.samples[9].x, spline.Evaluate(1.0f, 0).x);
}

// The first three control points are the unit vectors and the fourth is the origin, so each
// coordinate of the result is exactly one point's weight.
TEST(SplineBuildTest, EvaluateUsesTheClosedFormWeights)
{
    PELKSpline spline;
    spline.Allocate(4);
    spline.AddPoint(1, 0, 0, 1);
    spline.AddPoint(0, 1, 0, 1);
    spline.AddPoint(0, 0, 1, 1);
    spline.AddPoint(0, 0, 0, 1);
    const float t = 0.25f;
    const PELKPoint3D p = spline.Evaluate(t, 0);
    EXPECT_FLOAT_EQ(p.x, (1 - t) * (1 - t) * (1 - t) / 6);
    EXPECT_FLOAT_EQ(p.y, (3 * t * t * t - 6 * t * t + 4) / 6);
    EXPECT_FLOAT_EQ(p.z, (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6);
    EXPECT_EQ(p.nx, 0.0f);
    EXPECT_EQ(p.color.a, 0.0f);
}

TEST(SplineBuildTest, ThreePointsOrFewerGiveNoSamples)
{
    // A segment needs four points, so these counts have none; Build must still leave an array that
    // is not null.
    for (int count = 0; count <= 3; ++count) {
        PELKSpline spline;
        spline.Allocate(count);
        for (int i = 0; i < count; ++i) {
            spline.AddPoint(1, 1, 1, 5);
        }
        spline.Build();
        EXPECT_EQ(spline.GetSampleCount(), 0);
        EXPECT_NE(spline.samples, nullptr) << "an empty array";
    }
}

TEST(SplineBuildTest, StepCountsOfZeroOrBelowGiveTheirSegmentNoSamples)
{
    PELKSpline spline;
    spline.Allocate(7);
    // Seven points make four segments, with steps 2, 0, -5 and 3: 2 + 3 = 5 samples. The sevens
    // belong to the last three points, which start no segment, and must not count.
    const int steps[] = {2, 0, -5, 3, 7, 7, 7};
    for (int i = 0; i < 7; ++i) {
        spline.AddPoint(static_cast<float>(i), 0, 0, steps[i]);
    }
    spline.Build();
    ASSERT_EQ(spline.GetSampleCount(), 5);
    // Sample 2 follows the two of segment 0 directly, so it is the start of segment 3: x = (3 + 4
    // * 4 + 5) / 6 = 4.
    ExpectPoint(spline.samples[2], spline.Evaluate(0, 3).x, 0, 0);
}

// The sample budget keeps the samples that fit, in segment order, and cuts
// the segment that crosses it.
TEST(SplineBuildTest, ATotalBeyondTheBudgetKeepsTheSamplesThatFit)
{
    struct Case {
        int steps[2];
        int expectedCount;
    };
    // In turn: the first segment fills the budget alone; one of the second's five samples fits;
    // the second is cut after the first's three; and the two counts add up to 4000000000, more
    // than a 32-bit int holds, so a plain sum would overflow.
    const Case cases[] = {
        {{PELKSpline::MAX_SAMPLES, 1}, PELKSpline::MAX_SAMPLES},
        {{PELKSpline::MAX_SAMPLES - 1, 5}, PELKSpline::MAX_SAMPLES},
        {{3, 2000000000}, PELKSpline::MAX_SAMPLES},
        {{2000000000, 2000000000}, PELKSpline::MAX_SAMPLES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps[0]);
        PELKSpline spline;
        spline.Allocate(5);
        spline.AddPoint(0, 0, 0, c.steps[0]);
        spline.AddPoint(1, 0, 0, c.steps[1]);
        for (int i = 2; i < 5; ++i) {
            spline.AddPoint(float(i), 0, 0, 1);
        }
        spline.Build();
        ASSERT_EQ(spline.GetSampleCount(), c.expectedCount);
        // The first segment's samples come first; where it ends, the second's begin.
        const int first = c.steps[0] < c.expectedCount ? c.steps[0] : c.expectedCount;
        EXPECT_EQ(spline.samples[0].x, spline.Evaluate(0, 0).x);
        // When the first segment takes the whole budget, the second has no sample to compare, and
        // index first would lie past the end.
        if (first < c.expectedCount) {
            EXPECT_EQ(spline.samples[first].x, spline.Evaluate(0, 1).x);
        }
        EXPECT_EQ(spline.samples[c.expectedCount - 1].w, 1.0f);
    }
}

// The overload taking a point copies its w and colour but not its normal, so nx = 9 arrives as 0.
// The overload taking coordinates leaves w as it stands in the slot, here the 2 written before the
// point was added.
TEST(SplineBuildTest, AddPointCopiesOrKeepsWAndColor)
{
    PELKSpline spline;
    spline.Allocate(2);
    PELKPoint3D p(1, 2, 3, 0.5f);
    p.SetColor(PELKColor(1, 0, 0, 0));
    p.nx = 9;
    spline.AddPoint(p, 4);
    spline.controlPoints[1].w = 2;
    spline.AddPoint(7, 8, 9, 3);
    EXPECT_EQ(spline.controlPoints[0].w, 0.5f);
    EXPECT_EQ(spline.controlPoints[0].color.a, 1.0f);
    EXPECT_EQ(spline.controlPoints[0].nx, 0.0f);
    EXPECT_EQ(spline.controlPoints[1].w, 2.0f);
    EXPECT_EQ(spline.steps[1], 3);
    EXPECT_EQ(spline.pointCount, 2);
}

TEST(SplineLimitsTest, PointsBeyondTheCapacityAreIgnored)
{
    PELKSpline spline;
    spline.Allocate(1);
    spline.AddPoint(1, 1, 1, 1);
    spline.AddPoint(2, 2, 2, 2);
    spline.AddPoint(PELKPoint3D(), 2);
    EXPECT_EQ(spline.pointCount, 1);

    // Without Allocate the capacity is zero, and a negative request also gives zero, so both
    // AddPoint calls are ignored.
    PELKSpline none;
    none.AddPoint(1, 1, 1, 1);
    none.Allocate(-3);
    none.AddPoint(1, 1, 1, 1);
    EXPECT_EQ(none.capacity, 0);
    EXPECT_EQ(none.pointCount, 0);
}

// Segments follow the capacity, not the points added: the six slots make three segments, and the
// unfilled ones count zero steps, leaving the first point's 2 samples.
TEST(SplineLimitsTest, PointsNotAddedHaveNoSteps)
{
    PELKSpline spline;
    spline.Allocate(6);
    spline.AddPoint(1, 0, 0, 2);
    spline.Build();
    EXPECT_EQ(spline.GetSampleCount(), 2);
}

TEST(SplineLimitsTest, EvaluateOutsideTheSegmentsGivesTheOrigin)
{
    PELKSpline spline;
    spline.Allocate(4);
    for (int i = 0; i < 4; ++i) {
        spline.AddPoint(5, 5, 5, 1);
    }
    // Four points make only segment 0. All of them lie at 5, so an index wrongly clamped to that
    // segment would show 5 instead of the origin.
    for (const int j : {-1, 1, 100}) {
        const PELKPoint3D p = spline.Evaluate(0.5f, j);
        ExpectPoint(p, 0, 0, 0);
        EXPECT_EQ(p.w, 1.0f);
    }
    ExpectPoint(PELKSpline().Evaluate(0, 0), 0, 0, 0);
}

TEST(SplineLimitsTest, NextAndPreviousOnAnEmptyPathGiveTheOrigin)
{
    PELKSpline spline;
    ExpectPoint(spline.Next(), 0, 0, 0);
    ExpectPoint(spline.Previous(), 0, 0, 0);
    spline.Allocate(3);
    spline.Build();
    // Three points build no samples, so the cursor has no range to wrap into, wherever Seek puts
    // it.
    spline.Seek(5);
    ExpectPoint(spline.Next(), 0, 0, 0);
    EXPECT_EQ(spline.Previous().w, 1.0f);
}

TEST(SplineLimitsTest, ASecondAllocateOrBuildStartsOver)
{
    PELKSpline spline;
    spline.Allocate(4);
    for (int i = 0; i < 4; ++i) {
        spline.AddPoint(0, 0, 0, 3);
    }
    spline.Build();
    spline.Build();
    // One segment of three steps: a second Build that appended instead of replacing would give 6.
    EXPECT_EQ(spline.GetSampleCount(), 3);

    spline.Allocate(5);
    EXPECT_EQ(spline.pointCount, 0);
    EXPECT_EQ(spline.GetSampleCount(), 0);
    for (int i = 0; i < 5; ++i) {
        spline.AddPoint(1, 1, 1, 2);
    }
    spline.Build();
    EXPECT_EQ(spline.GetSampleCount(), 4);
}

// Samples 0, 1, 2 of a three-sample path carry x = 0, 1, 2.
class SplinePlaybackTest : public testing::Test {
protected:
    void SetUp() override
    {
        spline.Allocate(6);
        // Six points make three segments of one sample each; the last three start none, so their
        // steps are zero.
        const int steps[] = {1, 1, 1, 0, 0, 0};
        for (int i = 0; i < 6; ++i) {
            spline.AddPoint(0, 0, 0, steps[i]);
        }
        spline.Build();
        ASSERT_EQ(spline.GetSampleCount(), 3);
        // All control points are at the origin, so the samples are overwritten to tell them apart.
        // The nx of 5 lets Play see that the returned copies do not carry it.
        for (int k = 0; k < 3; ++k) {
            spline.samples[k].x = static_cast<float>(k);
            spline.samples[k].nx = 5;
        }
    }

    // Calls Next or Previous count times and returns the x values, which are the sample indices,
    // in the order visited. The cursor stays where the last call left it, hence the Seek between
    // runs.
    std::vector<int> Play(PELKPoint3D (PELKSpline::*step)(), int count)
    {
        std::vector<int> order;
        for (int i = 0; i < count; ++i) {
            const PELKPoint3D p = (spline.*step)();
            EXPECT_EQ(p.nx, 0.0f) << "copies carry a zero normal";
            order.push_back(static_cast<int>(p.x));
        }
        return order;
    }

    PELKSpline spline;
};

TEST_F(SplinePlaybackTest, NextAndPreviousWrapAround)
{
    EXPECT_EQ(Play(&PELKSpline::Next, 5), (std::vector<int>{0, 1, 2, 0, 1}));
    spline.Seek(0);
    // Both directions return the sample under the cursor and move afterwards, so Previous from 0
    // gives 0 before wrapping to 2.
    EXPECT_EQ(Play(&PELKSpline::Previous, 5), (std::vector<int>{0, 2, 1, 0, 2}));
}

TEST_F(SplinePlaybackTest, ACursorOutsideTheSamplesIsWrappedFirst)
{
    // With three samples, 7 wraps to 1 and -1 wraps to 2.
    spline.Seek(7);
    EXPECT_EQ(Play(&PELKSpline::Next, 2), (std::vector<int>{1, 2}));
    spline.Seek(-1);
    EXPECT_EQ(Play(&PELKSpline::Previous, 2), (std::vector<int>{2, 1}));
}

// The parameter chooses the line ends: true writes the path with CRLF, false with LF. Both must
// load alike.
class PathFileTest : public SplineTest, public testing::WithParamInterface<bool> {};

TEST_P(PathFileTest, TheExampleGivesTwentySamples)
{
    PELKSpline spline;
    LoadText(spline, GetParam() ? WithCarriageReturns(SQUARE_PATH) : SQUARE_PATH);
    EXPECT_EQ(spline.capacity, 5);
    EXPECT_EQ(spline.pointCount, 5);
    ASSERT_EQ(spline.GetSampleCount(), 20);
    // From (0,0), (1,0) and (1,1): x = (0 + 4 + 1) / 6 and y = (0 + 0 + 1) / 6. Sample 10 is the
    // first of the second segment.
    ExpectPoint(spline.samples[0], 5.0f / 6, 1.0f / 6, 0);
    ExpectPoint(spline.samples[10], spline.Evaluate(0, 1).x, spline.Evaluate(0, 1).y, 0);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, PathFileTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "CRLF" : "LF"; });

TEST_F(SplineTest, PathFilesKeepTheirAxes)
{
    PELKSpline spline;
    LoadText(spline, "4\n1 2 3 1\n-4 5.5 6 0\n0 0 0 0\n0 0 0 0\n");
    ExpectPoint(spline.controlPoints[0], 1, 2, 3);
    EXPECT_EQ(spline.controlPoints[0].w, 1.0f);
    ExpectPoint(spline.controlPoints[1], -4, 5.5f, 6);
    EXPECT_EQ(spline.steps[0], 1);
    EXPECT_EQ(spline.GetSampleCount(), 1);
}

TEST_F(SplineTest, AMissingFileGivesAnEmptyPath)
{
    PELKSpline spline;
    spline.LoadPath("no-such-file.path");
    EXPECT_EQ(spline.capacity, 0);
    EXPECT_EQ(spline.GetSampleCount(), 0);
}

// The announced count still decides the capacity: the missing numbers read as zero, so point 1
// becomes (2, 2, 0) and only segment 0 contributes samples.
TEST_F(SplineTest, AFileThatEndsEarlyGivesZeroPointsWithoutSteps)
{
    PELKSpline spline;
    LoadText(spline, "6\n1 1 1 4\n2 2");
    EXPECT_EQ(spline.capacity, 6);
    EXPECT_EQ(spline.pointCount, 6);
    ExpectPoint(spline.controlPoints[1], 2, 2, 0);
    ExpectPoint(spline.controlPoints[5], 0, 0, 0);
    EXPECT_EQ(spline.steps[1], 0);
    EXPECT_EQ(spline.GetSampleCount(), 4);
}

TEST_F(SplineTest, AnOverlongFieldEmptiesTheRest)
{
    PELKSpline spline;
    LoadText(spline, "4\n1 1 1 2\n" + std::string(300, '3') + " 1 1 2\n1 1 1 2\n1 1 1 2\n");
    EXPECT_EQ(spline.capacity, 4);
    // Line three of the points is well formed, but it comes after the 300-digit field, so its 1
    // must read as 0.
    EXPECT_EQ(spline.controlPoints[2].x, 0.0f);
    EXPECT_EQ(spline.GetSampleCount(), 2);
}

TEST_F(SplineTest, NegativeAndHugeCountsAllocateOnlyWhatTheFileBacks)
{
    PELKSpline negative;
    LoadText(negative, "-4\n1 1 1 1\n");
    EXPECT_EQ(negative.capacity, 0);
    EXPECT_EQ(negative.GetSampleCount(), 0);

    PELKSpline huge;
    LoadText(huge, "2000000000\n0 0 0 2\n6 6 6 2\n");
    EXPECT_EQ(huge.capacity, 2 + (1 << 16)) << "the points read and 2^16 empty ones";
    EXPECT_EQ(huge.GetSampleCount(), 4) << "the two points with steps, read on into empty points";
}

// Forty bytes asking for 4M samples get the budget's 2^20, not 256 MiB.
TEST_F(SplineTest, APathAskingForMoreThanTheBudgetKeepsWhatFits)
{
    PELKSpline spline;
    LoadText(spline, "4\n0 0 0 4194304\n1 1 1 0\n2 2 2 0\n3 3 3 0\n");
    ASSERT_EQ(spline.GetSampleCount(), PELKSpline::MAX_SAMPLES);
    EXPECT_EQ(PELKSpline::MAX_SAMPLES, 1 << 20);
    const PELKPoint3D first = spline.Next();
    // The start of the path is x = (0 + 4 * 1 + 2) / 6 = 1: the budget cuts the tail and does not
    // move the first sample.
    EXPECT_FLOAT_EQ(first.x, 1.0f);
}

TEST_F(SplineTest, ASecondLoadReplacesThePath)
{
    PELKSpline spline;
    LoadText(spline, SQUARE_PATH);
    LoadText(spline, "4\n0 0 0 3\n0 0 0 3\n0 0 0 3\n0 0 0 3\n");
    EXPECT_EQ(spline.capacity, 4);
    // Four points make one segment of 3 steps; anything kept from the first load's 20 samples
    // would show here.
    EXPECT_EQ(spline.GetSampleCount(), 3);
}

} // namespace
