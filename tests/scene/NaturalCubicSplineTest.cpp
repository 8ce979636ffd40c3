/*
 * These tests check NaturalCubicSpline, a smooth curve through whole-numbered control points that
 * may be open or closed. Each segment has one cubic for x and one for y, and the shape tests read
 * these directly. Length, position, direction and click queries work on samples taken from the
 * cubics, whose number per segment is the granularity; they are held against a much finer polyline
 * computed here. The remaining tests use small figures that can be worked out by hand, and cover
 * too few points, indexes out of range, loading, saving and extreme coordinates.
 */
#include "scene/NaturalCubicSpline.h"
#include "support/SceneTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Point = NaturalCubicSpline::Point;
using Cubic = NaturalCubicSpline::Cubic;

// The points are unevenly spaced and turn back in both x and y, so mixing up the axes or assuming
// equal segments would show. They make 5 segments when open and 6 when closed.
const std::vector<Point> kWave = {{100, 100}, {250, 40}, {400, 180}, {320, 330}, {150, 300}, {60, 210}};

void Fill(NaturalCubicSpline& spline, const std::vector<Point>& points, bool closed)
{
    spline.SetClosed(closed);
    for (const Point& point : points)
        spline.AddPoint(point.first, point.second);
}

// The cubic is a + b*t + c*t^2 + d*t^3, so differentiating it twice leaves 2c + 6d*t.
float SecondDerivative(const Cubic& cubic, float t)
{
    return 2.0f * cubic.c + 6.0f * cubic.d * t;
}

// The curve evaluated independently of the spline's own sampling: many
// points per segment, in double precision.
struct DensePolyline {
    std::vector<double> x, y, along;

    explicit DensePolyline(const NaturalCubicSpline& spline, int steps = 4000)
    {
        const auto& xs = spline.GetXCubics();
        const auto& ys = spline.GetYCubics();
        for (size_t s = 0; s < xs.size(); ++s) {
            // Later segments start at j = 1, since their t = 0 is the point the segment before
            // ended on. Taking it twice would add a step of length zero. With 4000 steps, 5
            // segments give 20001 points.
            for (int j = (s == 0 ? 0 : 1); j <= steps; ++j) {
                const double t = static_cast<double>(j) / steps;
                auto eval = [t](const Cubic& c) { return ((c.d * t + c.c) * t + c.b) * t + c.a; };
                x.push_back(eval(xs[s]));
                y.push_back(eval(ys[s]));
                // Holds the length from the start up to each point. x and y have to be pushed
                // first, because the sum measures from the last but one point to the last.
                along.push_back(along.empty() ? 0.0 : along.back() + std::hypot(x.back() - x[x.size() - 2],
                                                                                  y.back() - y[y.size() - 2]));
            }
        }
    }

    double Length() const { return along.back(); }

    // Looks only at points that have a neighbour on both sides, so callers may read the entries at
    // i - 1 and i + 1 for a tangent.
    size_t Nearest(double px, double py) const
    {
        size_t best = 1;
        for (size_t i = 1; i + 1 < x.size(); ++i) {
            if (std::hypot(x[i] - px, y[i] - py) < std::hypot(x[best] - px, y[best] - py))
                best = i;
        }
        return best;
    }

    // The lengths never decrease, which the binary search depends on. A distance beyond the end
    // gives the size of the list, so callers must stay inside the curve.
    size_t IndexAt(double distance) const
    {
        return static_cast<size_t>(std::lower_bound(along.begin(), along.end(), distance) - along.begin());
    }
};

class SplineShapeTest : public ::testing::TestWithParam<bool> {};

TEST_P(SplineShapeTest, PassesThroughEveryControlPoint)
{
    NaturalCubicSpline spline;
    Fill(spline, kWave, GetParam());
    const size_t segments = GetParam() ? kWave.size() : kWave.size() - 1;
    ASSERT_EQ(spline.GetSegmentCount(), static_cast<int>(segments));
    for (size_t s = 0; s < segments; ++s) {
        const Point& from = kWave[s];
        const Point& to = kWave[(s + 1) % kWave.size()];
        // At t = 0 the cubic is just its constant term, while at t = 1 all four coefficients are
        // added up and their rounding with them. The end of a segment therefore gets the wider
        // tolerance.
        EXPECT_NEAR(spline.GetXCubics()[s].Eval(0.0f), from.first, 1e-3);
        EXPECT_NEAR(spline.GetYCubics()[s].Eval(0.0f), from.second, 1e-3);
        EXPECT_NEAR(spline.GetXCubics()[s].Eval(1.0f), to.first, 1e-2);
        EXPECT_NEAR(spline.GetYCubics()[s].Eval(1.0f), to.second, 1e-2);
    }
}

TEST_P(SplineShapeTest, FirstAndSecondDerivativesMatchAtJoints)
{
    NaturalCubicSpline spline;
    Fill(spline, kWave, GetParam());
    // x and y are fitted separately, so both must pass. Equal value, slope and second derivative
    // at a joint mean that neither the direction nor the bend jumps there.
    for (const auto* cubics : {&spline.GetXCubics(), &spline.GetYCubics()}) {
        // A closed curve also joins its last segment to its first.
        const size_t joints = GetParam() ? cubics->size() : cubics->size() - 1;
        for (size_t s = 0; s < joints; ++s) {
            const Cubic& left = (*cubics)[s];
            const Cubic& right = (*cubics)[(s + 1) % cubics->size()];
            EXPECT_NEAR(left.Eval(1.0f), right.Eval(0.0f), 1e-2) << "joint " << s;
            EXPECT_NEAR(left.Derivative(1.0f), right.Derivative(0.0f), 1e-2) << "joint " << s;
            EXPECT_NEAR(SecondDerivative(left, 1.0f), SecondDerivative(right, 0.0f), 1e-2) << "joint " << s;
        }
    }
}

TEST_P(SplineShapeTest, LengthAndQueriesAgreeWithADensePolyline)
{
    NaturalCubicSpline spline;
    Fill(spline, kWave, GetParam());
    // The spline measures its length along its own samples, which cut the corners of the curve.
    // The default of 24 for each segment is raised so that the error stays within the tolerance of
    // one part in ten thousand.
    spline.SetGranularity(256);
    const DensePolyline dense(spline);
    EXPECT_NEAR(spline.GetLength(), dense.Length(), dense.Length() * 1e-4);

    // Steps 1 to 39 of 40 leave out both ends, where the tangents below would lack a neighbour on
    // one side.
    for (int step = 1; step < 40; ++step) {
        const double distance = dense.Length() * step / 40.0;
        SCOPED_TRACE(distance);

        // Within a segment the distance maps linearly to the curve parameter,
        // so the point keeps to the curve but may run a little ahead of or
        // behind the true arc length where the curve speeds up or slows down.
        const Point at = spline.GetPointAt(static_cast<float>(distance));
        // The spline answers in whole pixels, so the search aims at the middle of the pixel. The
        // limit of 1.5 is just above a pixel's diagonal of about 1.41.
        const size_t i = dense.Nearest(at.first + 0.5, at.second + 0.5);
        EXPECT_LT(std::hypot(dense.x[i] - at.first, dense.y[i] - at.second), 1.5);
        EXPECT_NEAR(dense.along[i], distance, 0.015 * dense.Length());

        // The line between the two neighbours gives the tangent, and dividing by its length makes
        // it a unit vector like the one the spline returns.
        const double tx = dense.x[i + 1] - dense.x[i - 1];
        const double ty = dense.y[i + 1] - dense.y[i - 1];
        const double norm = std::hypot(tx, ty);
        const auto direction = spline.GetDirectionAt(static_cast<float>(distance));
        EXPECT_NEAR(direction.first, tx / norm, 0.02);
        EXPECT_NEAR(direction.second, ty / norm, 0.02);

        // A click a few pixels beside the curve finds its distance along it.
        const size_t j = dense.IndexAt(distance);
        // (dy, -dx) is the tangent turned by a right angle, so the click lies 6 pixels straight
        // out from the curve and its nearest point stays at j. Rounding the click to whole pixels
        // moves it a little along the curve, which the tolerance of 1.0 allows for.
        const double nx = dense.y[j + 1] - dense.y[j - 1];
        const double ny = dense.x[j - 1] - dense.x[j + 1];
        const int cx = static_cast<int>(std::lround(dense.x[j] + 6.0 * nx / std::hypot(nx, ny)));
        const int cy = static_cast<int>(std::lround(dense.y[j] + 6.0 * ny / std::hypot(nx, ny)));
        EXPECT_NEAR(spline.GetDistanceAtPoint(cx, cy), distance, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(OpenAndClosed, SplineShapeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Closed" : "Open"; });

// This end condition is what makes the spline a natural one. It holds only for an open curve, as a
// closed one has a joint there.
TEST(NaturalCubicSplineTest, OpenCurveHasNoBendAtItsEnds)
{
    NaturalCubicSpline spline;
    Fill(spline, kWave, false);
    for (const auto* cubics : {&spline.GetXCubics(), &spline.GetYCubics()}) {
        EXPECT_NEAR(SecondDerivative(cubics->front(), 0.0f), 0.0f, 1e-2);
        EXPECT_NEAR(SecondDerivative(cubics->back(), 1.0f), 0.0f, 1e-2);
    }
}

// With no points at all each query has a fixed answer: the origin, a zero direction, index -1 or
// distance 0.
TEST(NaturalCubicSplineTest, ConstructedEmptyWithDefaults)
{
    NaturalCubicSpline spline;
    EXPECT_EQ(spline.GetGranularity(), 24);
    EXPECT_FALSE(spline.IsClosed());
    EXPECT_EQ(spline.GetPointCount(), 0);
    EXPECT_EQ(spline.GetPointAt(10.0f), Point(0, 0));
    EXPECT_EQ(spline.GetDirectionAt(0.0f), NaturalCubicSpline::Sample(0.0, 0.0));
    EXPECT_EQ(spline.FindCurvePoint(0, 0), -1);
    EXPECT_EQ(spline.GetDistanceAtPoint(0, 0), 0.0f);
}

// A curve needs at least three points. With two there are no segments and no length, and a
// position query gives the last point whatever the distance.
TEST(NaturalCubicSplineTest, TwoPointsMakeNoCurve)
{
    NaturalCubicSpline spline;
    Fill(spline, {{10, 20}, {30, 40}}, false);
    EXPECT_EQ(spline.GetSegmentCount(), 0);
    EXPECT_EQ(spline.GetLength(), 0.0f);
    EXPECT_EQ(spline.GetPointAt(5.0f), Point(30, 40));
}

TEST(NaturalCubicSplineTest, StraightLine)
{
    NaturalCubicSpline spline;
    Fill(spline, {{0, 0}, {100, 0}, {200, 0}}, false);
    EXPECT_EQ(spline.GetSegmentCount(), 2);
    EXPECT_NEAR(spline.GetLength(), 200.0f, 1e-3);
    EXPECT_EQ(spline.GetPointAt(50.0f), Point(50, 0));
    EXPECT_EQ(spline.GetPointAt(150.0f), Point(150, 0));
    // Positions outside the curve are held at its nearest end, whereas directions outside it are
    // the zero vector. Callers have to expect that before they divide by its length or take an
    // angle from it.
    EXPECT_EQ(spline.GetPointAt(-1.0f), Point(0, 0));
    EXPECT_EQ(spline.GetPointAt(spline.GetLength()), Point(200, 0));
    EXPECT_EQ(spline.GetDirectionAt(50.0f), NaturalCubicSpline::Sample(1.0, 0.0));
    EXPECT_EQ(spline.GetDirectionAt(-1.0f), NaturalCubicSpline::Sample(0.0, 0.0));
    EXPECT_EQ(spline.GetDirectionAt(spline.GetLength() + 1.0f), NaturalCubicSpline::Sample(0.0, 0.0));
}

TEST(NaturalCubicSplineTest, ClosedStraightLineRunsBack)
{
    NaturalCubicSpline spline;
    Fill(spline, {{0, 0}, {100, 0}, {200, 0}}, true);
    ASSERT_EQ(spline.GetSegmentCount(), 3);
    EXPECT_NEAR(spline.GetXCubics()[2].Eval(0.0f), 200.0f, 1e-3);
    EXPECT_NEAR(spline.GetXCubics()[2].Eval(1.0f), 0.0f, 1e-3);
    EXPECT_EQ(spline.GetPointAt(-1.0f), Point(0, 0));
    // The closed curve ends where it began, yet at full length the answer is the last control
    // point and not (0, 0). A caller moving something round the loop must wrap the distance before
    // it reaches the length.
    EXPECT_EQ(spline.GetPointAt(spline.GetLength()), Point(200, 0));
}

TEST(NaturalCubicSplineTest, ControlPointLookups)
{
    NaturalCubicSpline spline;
    Fill(spline, {{0, 0}, {100, 0}, {200, 0}}, false);
    EXPECT_EQ(spline.FindControlPoint(100 + 19, 6), 1);  // 19.92 away
    EXPECT_EQ(spline.FindControlPoint(100 + 12, 16), -1);  // exactly 20 away
    // An index out of range gives (0, 0), which can't be told from a real point at the origin, as
    // point 0 is here.
    EXPECT_EQ(spline.GetControlPoint(-1), Point(0, 0));
    EXPECT_EQ(spline.GetControlPoint(3), Point(0, 0));
    EXPECT_EQ(spline.GetControlPoint(2), Point(200, 0));

    NaturalCubicSpline close;
    Fill(close, {{0, 0}, {20, 0}, {40, 0}}, false);
    EXPECT_EQ(close.FindControlPoint(10, 0), 0);  // equally near: the first

    // The result is the index of the segment: x = 60 lies between points 0 and 1, x = 140 between
    // 1 and 2. Ten pixels beside the curve still count as a hit, thirty do not.
    EXPECT_EQ(spline.FindCurvePoint(60, 10), 0);
    EXPECT_EQ(spline.FindCurvePoint(140, -10), 1);
    EXPECT_EQ(spline.FindCurvePoint(140, 30), -1);
    // Granularity 0 leaves no samples along the segments to compare with, so even a click right on
    // the curve finds nothing.
    spline.SetGranularity(0);
    EXPECT_EQ(spline.FindCurvePoint(0, 0), -1);
}

TEST(NaturalCubicSplineTest, EditingPoints)
{
    NaturalCubicSpline spline;
    Fill(spline, {{0, 0}, {100, 0}, {200, 0}}, false);
    // The new point goes halfway between the ends of the segment, (0, 0) and (100, 0), and the
    // later points move up by one.
    spline.InsertPointInSegment(0);
    ASSERT_EQ(spline.GetPointCount(), 4);
    EXPECT_EQ(spline.GetControlPoint(1), Point(50, 0));
    EXPECT_EQ(spline.GetSegmentCount(), 3);
    // Four points make segments 0 to 2, so both calls must leave the curve as it is.
    spline.InsertPointInSegment(3);
    spline.InsertPointInSegment(-1);
    EXPECT_EQ(spline.GetPointCount(), 4);

    spline.SetControlPoint(3, 200, 100);
    EXPECT_EQ(spline.GetControlPoint(3), Point(200, 100));
    // Reading the last cubic shows that moving a point fits the curve again, and does not just
    // change the stored point.
    EXPECT_NEAR(spline.GetYCubics().back().Eval(1.0f), 100.0f, 1e-3);
    spline.SetControlPoint(4, 1, 1);
    spline.RemovePoint(4);
    EXPECT_EQ(spline.GetPointCount(), 4);
    spline.RemovePoint(1);
    EXPECT_EQ(spline.GetControlPoint(1), Point(100, 0));
    EXPECT_EQ(spline.GetSegmentCount(), 2);

    spline.Clear();
    EXPECT_EQ(spline.GetPointCount(), 0);
    EXPECT_EQ(spline.GetSegmentCount(), 0);
    EXPECT_EQ(spline.GetLength(), 0.0f);
}

TEST(NaturalCubicSplineTest, ProjectionOntoCoincidentSamplesTakesTheSegmentStart)
{
    NaturalCubicSpline spline;
    const NaturalCubicSpline::Sample a(10.0, 10.0);
    // The two ends coincide, so projecting would divide by a squared length of zero; the start is
    // taken instead. The distance then is the one to that point, for (13, 14) the root of 3*3 +
    // 4*4, which is 5.
    EXPECT_EQ(spline.ProjectParam(a, a, Point(15, 10)), 0.0);
    EXPECT_DOUBLE_EQ(spline.DistanceToLine(a, a, Point(13, 14)), 5.0);
    // x = 15 lies halfway from 10 to 20, and the 7 pixels to the side do not change the parameter.
    EXPECT_DOUBLE_EQ(spline.ProjectParam(a, {20.0, 10.0}, Point(15, 3)), 0.5);

    // Every sample of a curve through one repeated point coincides.
    Fill(spline, {{10, 10}, {10, 10}, {10, 10}}, false);
    EXPECT_EQ(spline.GetDistanceAtPoint(12, 11), 0.0f);
}

TEST(NaturalCubicSplineTest, GranularityIsClampedWithAWarning)
{
    NaturalCubicSpline spline;
    LogWatch log;
    spline.SetGranularity(-1);
    EXPECT_EQ(spline.GetGranularity(), 0);
    spline.SetGranularity(1 << 30);
    EXPECT_EQ(spline.GetGranularity(), NaturalCubicSpline::kMaxGranularity);
    spline.SetGranularity(100);
    EXPECT_EQ(spline.GetGranularity(), 100);
    EXPECT_EQ(log.Count("!Warning: NCSpline: granularity -1 out of range 0..4096, clamped to 0\n"), 1);
    // The shorter text matches both warnings, for -1 and for 1 << 30. A total of 2 shows that the
    // valid 100 added none.
    EXPECT_EQ(log.Count("!Warning: NCSpline: granularity"), 2);
}

struct LoadCase {
    const char* name;
    const char* xml;
    bool closed;
    int granularity;
    int points;
    // A curve with segments has segments * granularity + 1 samples: 2 * 10 + 1 = 21 when open and
    // 3 * 10 + 1 = 31 when closed. Without segments there are none.
    size_t samples;
};

// GoogleTest finds this by its name and argument type, and then shows the case's name in messages
// where it would otherwise print the raw bytes of the struct.
void PrintTo(const LoadCase& value, std::ostream* out)
{
    *out << value.name;
}

class SplineLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SplineLoadTest, ReadsElement)
{
    // The document owns the parsed elements, so it has to live for as long as the root is being
    // read.
    TiXmlDocument document;
    NaturalCubicSpline spline;
    // This point has to vanish in the load. If Load added to the old points, each count below
    // would be one too high.
    spline.AddPoint(1, 1);
    spline.Load(ParseRoot(document, GetParam().xml));
    EXPECT_EQ(spline.IsClosed(), GetParam().closed);
    EXPECT_EQ(spline.GetGranularity(), GetParam().granularity);
    EXPECT_EQ(spline.GetPointCount(), GetParam().points);
    EXPECT_EQ(spline.GetSamples().size(), GetParam().samples);
}

// An isClosed other than 0 means closed, and a coordinate left out is read as 0. A missing
// granularity becomes 0 and not the constructor's 24, while one too large for an int ends at 4096
// instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplineLoadTest,
    ::testing::Values(
        LoadCase{"Open",
                 "<NCSpline granularity='10'><Point x='0' y='0'/><Point x='5' y='9'/><Point x='20'/></NCSpline>",
                 false, 10, 3, 21},
        LoadCase{"Closed", "<NCSpline isClosed='7' granularity='10'><Point/><Point x='5'/><Point y='5'/></NCSpline>",
                 true, 10, 3, 31},
        LoadCase{"NoGranularityNoSamples", "<NCSpline><Point/><Point x='5'/><Point y='5'/></NCSpline>", false, 0, 3, 1},
        LoadCase{"NegativeGranularity", "<NCSpline granularity='-1'><Point/><Point x='5'/><Point y='5'/></NCSpline>",
                 false, 0, 3, 1},
        LoadCase{"HugeGranularity",
                 "<NCSpline granularity='99999999999'><Point/><Point x='5'/><Point y='5'/></NCSpline>", false, 4096,
                 3, 8193},
        LoadCase{"OtherChildrenSkipped", "<NCSpline granularity='2'><Point/><Node x='1'/><Point x='4'/></NCSpline>",
                 false, 2, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NaturalCubicSplineTest, WithoutSamplesEveryPointIsTheLast)
{
    TiXmlDocument document;
    NaturalCubicSpline spline;
    spline.Load(ParseRoot(document, "<NCSpline><Point x='1' y='2'/><Point x='5'/><Point x='7' y='8'/></NCSpline>"));
    EXPECT_EQ(spline.GetSegmentCount(), 2);
    // Even -5 gives the last point here, while a curve that has samples would give its first one.
    // Files without a granularity therefore need one set before positions make sense.
    for (float distance : {-5.0f, 0.0f, 3.0f, 100.0f})
        EXPECT_EQ(spline.GetPointAt(distance), Point(7, 8));
}

TEST(NaturalCubicSplineTest, SaveThenLoadGivesTheSameCurve)
{
    NaturalCubicSpline spline;
    Fill(spline, kWave, true);
    spline.SetGranularity(12);
    TiXmlElement element("NCSpline");
    spline.Save(&element);
    EXPECT_STREQ(element.Attribute("isClosed"), "1");
    EXPECT_STREQ(element.Attribute("granularity"), "12");

    NaturalCubicSpline copy;
    copy.Load(&element);
    EXPECT_TRUE(copy.IsClosed());
    ASSERT_EQ(copy.GetPointCount(), static_cast<int>(kWave.size()));
    for (int i = 0; i < copy.GetPointCount(); ++i)
        EXPECT_EQ(copy.GetControlPoint(i), kWave[static_cast<size_t>(i)]);
    // Whole-numbered points and the same granularity go through the same arithmetic, so the
    // lengths are equal to the last bit and need no tolerance.
    EXPECT_EQ(copy.GetLength(), spline.GetLength());
}

TEST(NaturalCubicSplineTest, ExtremeControlPointsStayDefined)
{
    NaturalCubicSpline spline;
    // Neighbouring coordinates differ by 4294967295, which overflows an int if they are subtracted
    // as ints. The lowest value is written as a subtraction because 2147483648 is not itself an
    // int literal.
    Fill(spline, {{2147483647, -2147483647 - 1}, {-2147483647 - 1, 2147483647}, {2147483647, 2147483647}}, false);
    const float length = spline.GetLength();
    // The results of these queries are not compared; they only have to run without undefined
    // conversions or bad indexes.
    spline.GetPointAt(length / 2.0f);
    spline.GetDirectionAt(length / 3.0f);
    spline.GetDistanceAtPoint(0, 0);
    // Halving this segment adds 2147483647 to itself for y, so the middle must be computed in a
    // wider type than int.
    spline.InsertPointInSegment(1);
    EXPECT_EQ(spline.GetPointCount(), 4);
}

}  // namespace
