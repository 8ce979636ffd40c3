/*
 * Turns a list of integer control points into a smooth curve that can be walked by distance,
 * picked with the mouse and stored as XML. Points are kept three times, as pairs and as separate x
 * and y values, and these lists must stay in step. Each change of points, closedness or
 * granularity ends in a recompute, which solves x and y independently and then samples the cubics
 * into a polyline. Lengths and curve picking come from that polyline, while positions and
 * directions come from the cubics.
 */
#include "scene/NaturalCubicSpline.h"

#include "core/DebugLog.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <tinyxml.h>

namespace {

double Distance(double ax, double ay, double bx, double by)
{
    return std::hypot(bx - ax, by - ay);
}

double Distance(const NaturalCubicSpline::Sample& a, const NaturalCubicSpline::Sample& b)
{
    return Distance(a.first, a.second, b.first, b.second);
}

// Truncation toward zero that stays defined for the far-off values a curve
// through extreme control points can reach.
int32_t TruncateToInt(float value)
{
    if (std::isnan(value))
        return 0;
    // INT32_MAX has no exact float, so the test is against 2^31, the first value beyond the range;
    // casting it would be undefined.
    if (value >= 2147483648.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The cubic of one segment from its end values and end derivatives, worked
// out in double and stored in the record's single precision.
NaturalCubicSpline::Cubic SegmentCubic(double from, double to, double derivativeFrom, double derivativeTo)
{
    NaturalCubicSpline::Cubic cubic;
    cubic.a = static_cast<float>(from);
    cubic.b = static_cast<float>(derivativeFrom);
    cubic.c = static_cast<float>(3.0 * (to - from) - 2.0 * derivativeFrom - derivativeTo);
    cubic.d = static_cast<float>(2.0 * (from - to) + derivativeFrom + derivativeTo);
    return cubic;
}

}  // namespace

// The two solvers carry their eliminations in double: in single precision
// rounding in the elimination alone bends a straight run of points enough
// that its midpoint truncates to the pixel before.
void NaturalCubicSpline::SolveOpen(const std::vector<float>& values, std::vector<Cubic>& cubics) const
{
    cubics.clear();
    if (values.size() < 3)
        return;
    const std::vector<double> x(values.begin(), values.end());
    const size_t n = x.size() - 1;
    std::vector<double> gamma(n + 1), delta(n + 1), derivative(n + 1);

    // Forward elimination of a tridiagonal system. Inner rows have 4 on the diagonal and the end
    // rows 2, which is what the zero end curvature asks for. Each gamma stays between 0 and 0.5 up
    // to the last row, so no divisor comes near zero.
    gamma[0] = 0.5;
    for (size_t i = 1; i < n; ++i)
        gamma[i] = 1.0 / (4.0 - gamma[i - 1]);
    gamma[n] = 1.0 / (2.0 - gamma[n - 1]);

    delta[0] = 3.0 * (x[1] - x[0]) * gamma[0];
    for (size_t i = 1; i < n; ++i)
        delta[i] = (3.0 * (x[i + 1] - x[i - 1]) - delta[i - 1]) * gamma[i];
    delta[n] = (3.0 * (x[n] - x[n - 1]) - delta[n - 1]) * gamma[n];

    derivative[n] = delta[n];
    // The decrement inside the condition lets the unsigned index reach 0 and stop without
    // wrapping.
    for (size_t i = n; i-- > 0;)
        derivative[i] = delta[i] - gamma[i] * derivative[i + 1];

    cubics.reserve(n);
    for (size_t i = 0; i < n; ++i)
        cubics.push_back(SegmentCubic(x[i], x[i + 1], derivative[i], derivative[i + 1]));
}

// Same conditions as the open solver, but the neighbours wrap round, so there is one more cubic,
// from the last point back to the first. The values 0, 10, 20 give derivatives -10, 20, -10.
void NaturalCubicSpline::SolveClosed(const std::vector<float>& values, std::vector<Cubic>& cubics) const
{
    cubics.clear();
    if (values.size() < 3)
        return;
    const std::vector<double> x(values.begin(), values.end());
    const size_t n = x.size() - 1;
    std::vector<double> v(n + 1), w(n + 1), y(n + 1), derivative(n + 1);

    // Cyclic tridiagonal system, eliminated with the corner terms carried in w.
    double z = 0.25;
    v[1] = w[1] = z;
    y[0] = 0.75 * (x[1] - x[n]);
    // The last row is reduced alongside the others: h is its diagonal, f its right side and g the
    // corner factor still to be eliminated.
    double h = 4.0;
    double f = 3.0 * (x[0] - x[n - 1]);
    double g = 1.0;
    for (size_t k = 1; k < n; ++k) {
        z = 1.0 / (4.0 - v[k]);
        v[k + 1] = z;
        w[k + 1] = -z * w[k];
        y[k] = z * (3.0 * (x[k + 1] - x[k - 1]) - y[k - 1]);
        h = h - g * w[k];
        f = f - g * y[k - 1];
        g = -v[k] * g;
    }
    h = h - (g + 1.0) * (v[n] + w[n]);
    y[n] = f - (g + 1.0) * y[n - 1];

    derivative[n] = y[n] / h;
    // For this row the next unknown and the wrapped one are both derivative[n], hence the sum of
    // the two factors.
    derivative[n - 1] = y[n - 1] - (v[n] + w[n]) * derivative[n];
    for (size_t k = n - 1; k-- > 0;)
        derivative[k] = y[k] - v[k + 1] * derivative[k + 1] - w[k + 1] * derivative[n];

    cubics.reserve(n + 1);
    for (size_t i = 0; i < n; ++i)
        cubics.push_back(SegmentCubic(x[i], x[i + 1], derivative[i], derivative[i + 1]));
    cubics.push_back(SegmentCubic(x[n], x[0], derivative[n], derivative[0]));
}

// Position of p's projection on the line through a and b, 0 at a and 1 at b. It isn't clamped, so
// points past the ends give values outside 0..1. For a = (0,0), b = (10,0), p = (5,3) the result
// is 50 / 100 = 0.5.
double NaturalCubicSpline::ProjectParam(const Sample& a, const Sample& b, const Point& p) const
{
    const double dx = b.first - a.first;
    const double dy = b.second - a.second;
    const double squaredLength = dx * dx + dy * dy;
    // Coincident samples span no line: take the start of the segment.
    if (squaredLength == 0.0)
        return 0.0;
    return ((p.first - a.first) * dx + (p.second - a.second) * dy) / squaredLength;
}

double NaturalCubicSpline::DistanceToLine(const Sample& a, const Sample& b, const Point& p) const
{
    const double t = ProjectParam(a, b, p);
    const double x = a.first + t * (b.first - a.first);
    const double y = a.second + t * (b.second - a.second);
    return Distance(x, y, p.first, p.second);
}

void NaturalCubicSpline::AddPoint(int32_t x, int32_t y)
{
    points_.emplace_back(x, y);
    xValues_.push_back(static_cast<float>(x));
    yValues_.push_back(static_cast<float>(y));
    Recompute();
}

// Rebuilds everything derived from the control points. Samples run on without gaps: index 0 is the
// start, and step j of segment s sits at s * granularity + j, a layout the curve picking relies
// on. With no cubics the samples are empty and the length is 0.
void NaturalCubicSpline::Recompute()
{
    if (closed_) {
        SolveClosed(xValues_, xCubics_);
        SolveClosed(yValues_, yCubics_);
    } else {
        SolveOpen(xValues_, xCubics_);
        SolveOpen(yValues_, yCubics_);
    }

    samples_.clear();
    segmentLengths_.clear();
    length_ = 0.0f;
    if (xCubics_.empty())
        return;
    samples_.reserve(1 + xCubics_.size() * granularity_);
    segmentLengths_.reserve(xCubics_.size());
    samples_.emplace_back(xCubics_[0].Eval(0.0f), yCubics_[0].Eval(0.0f));
    // Sums run in double and are stored as float, so a straight run of
    // samples measures exactly its span.
    double length = 0.0;
    for (size_t s = 0; s < xCubics_.size(); ++s) {
        double segmentLength = 0.0;
        // Starts at 1 because the end sample of one segment also serves as the start of the next.
        // Granularity 0 adds no samples, which leaves every segment length at 0.
        for (uint32_t j = 1; j <= granularity_; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(granularity_);
            samples_.emplace_back(xCubics_[s].Eval(t), yCubics_[s].Eval(t));
            const double step = Distance(samples_[samples_.size() - 2], samples_.back());
            segmentLength += step;
            length += step;
        }
        segmentLengths_.push_back(static_cast<float>(segmentLength));
    }
    length_ = static_cast<float>(length);
}

// Finds the segment holding a distance and the fraction of its length covered there. With lengths
// 100 and 50, distance 120 leaves 20 after the first segment, so the answer is segment 1 with t =
// 20 / 50 = 0.4. False means the distance lies at or past the sum, and the outputs are then
// untouched.
bool NaturalCubicSpline::Walk(float distance, size_t& segment, float& t) const
{
    float rest = distance;
    for (size_t s = 0; s < segmentLengths_.size(); ++s) {
        rest -= segmentLengths_[s];
        // The strict test sends a distance exactly on a boundary to the next segment at t = 0 and
        // passes over segments of zero length, so the division below never has a zero divisor.
        if (rest < 0.0f) {
            rest += segmentLengths_[s];
            segment = s;
            t = rest / segmentLengths_[s];
            return true;
        }
    }
    return false;
}

// Distances outside the curve answer with the first or last control point. A curve without two
// samples, as with fewer than three points, answers with the last one, and no points at all give
// (0, 0).
NaturalCubicSpline::Point NaturalCubicSpline::GetPointAt(float distance) const
{
    if (points_.empty())
        return Point(0, 0);
    if (samples_.size() < 2)
        return points_.back();
    if (distance < 0.0f)
        return points_.front();
    if (distance >= length_)
        return points_.back();
    size_t segment = 0;
    float t = 0.0f;
    if (!Walk(distance, segment, t))
        return points_.back();
    // The length fraction is used directly as the cubic's parameter, so equal distances needn't
    // give exactly equal steps inside a segment.
    return Point(TruncateToInt(xCubics_[segment].Eval(t)), TruncateToInt(yCubics_[segment].Eval(t)));
}

// Unit tangent at a distance; a zero vector stands for no direction, as outside the curve or where
// both derivatives vanish.
NaturalCubicSpline::Sample NaturalCubicSpline::GetDirectionAt(float distance) const
{
    if (xCubics_.empty() || samples_.size() < 2 || distance < 0.0f || distance > length_)
        return Sample(0.0, 0.0);
    size_t segment = 0;
    float t = 0.0f;
    if (!Walk(distance, segment, t))
        return Sample(0.0, 0.0);
    double dx = xCubics_[segment].Derivative(t);
    double dy = yCubics_[segment].Derivative(t);
    const double length = std::hypot(dx, dy);
    if (length != 0.0) {
        dx /= length;
        dy /= length;
    }
    return Sample(dx, dy);
}

int NaturalCubicSpline::GetPointCount() const
{
    return static_cast<int>(points_.size());
}

int NaturalCubicSpline::GetSegmentCount() const
{
    return static_cast<int>(xCubics_.size());
}

float NaturalCubicSpline::GetLength() const
{
    return length_;
}

void NaturalCubicSpline::SetClosed(bool closed)
{
    closed_ = closed;
    Recompute();
}

bool NaturalCubicSpline::IsClosed() const
{
    return closed_;
}

int NaturalCubicSpline::GetGranularity() const
{
    return static_cast<int>(granularity_);
}

void NaturalCubicSpline::SetGranularity(int granularity)
{
    granularity_ = ClampGranularity(granularity);
    Recompute();
}

// Out-of-range values are corrected with a warning, not rejected: -5 becomes 0. The lower bound
// matters because the result is unsigned.
uint32_t NaturalCubicSpline::ClampGranularity(int granularity)
{
    const int clamped = std::clamp(granularity, 0, kMaxGranularity);
    if (clamped != granularity)
        DebugLog::Instance()->Warning("NCSpline: granularity " + std::to_string(granularity) + " out of range 0.." +
                                      std::to_string(kMaxGranularity) + ", clamped to " + std::to_string(clamped));
    return static_cast<uint32_t>(clamped);
}

// Splits a segment at its parameter middle, truncated to whole pixels. The new point goes in at
// segment + 1, between the segment's two ends; for the closing segment of a closed curve that is
// the end of the list.
void NaturalCubicSpline::InsertPointInSegment(int segment)
{
    if (segment < 0 || segment >= GetSegmentCount())
        return;
    const size_t s = static_cast<size_t>(segment);
    const int32_t x = TruncateToInt(xCubics_[s].Eval(0.5f));
    const int32_t y = TruncateToInt(yCubics_[s].Eval(0.5f));
    points_.insert(points_.begin() + s + 1, Point(x, y));
    xValues_.insert(xValues_.begin() + s + 1, static_cast<float>(x));
    yValues_.insert(yValues_.begin() + s + 1, static_cast<float>(y));
    Recompute();
}

void NaturalCubicSpline::RemovePoint(int index)
{
    if (index < 0 || index >= GetPointCount())
        return;
    points_.erase(points_.begin() + index);
    xValues_.erase(xValues_.begin() + index);
    yValues_.erase(yValues_.begin() + index);
    Recompute();
}

void NaturalCubicSpline::Clear()
{
    points_.clear();
    xValues_.clear();
    yValues_.clear();
    length_ = 0.0f;
    Recompute();
}

// Picks the nearest sample inside the pick radius, sums the polyline up to the sample before it
// and adds the projected part of the last step. Index 0 doubles as "none found", so a miss answers
// 0. With samples 10 apart on a straight line, a point beside x = 27 picks sample 3: 20 + 0.7 * 10
// = 27.
float NaturalCubicSpline::GetDistanceAtPoint(int32_t x, int32_t y) const
{
    size_t nearest = 0;
    double nearestDistance = kPickRadius;
    for (size_t k = 1; k < samples_.size(); ++k) {
        const double distance = Distance(samples_[k].first, samples_[k].second, x, y);
        if (distance < nearestDistance) {
            nearest = k;
            nearestDistance = distance;
        }
    }
    if (nearest == 0)
        return 0.0f;
    double along = 0.0;
    for (size_t k = 1; k < nearest; ++k)
        along += Distance(samples_[k - 1], samples_[k]);
    const double t = ProjectParam(samples_[nearest - 1], samples_[nearest], Point(x, y));
    along += t * Distance(samples_[nearest - 1], samples_[nearest]);
    return static_cast<float>(along);
}

// Index of the closest control point strictly inside the pick radius, or -1. On equal distances
// the lower index wins.
int NaturalCubicSpline::FindControlPoint(int32_t x, int32_t y) const
{
    int found = -1;
    double nearestDistance = kPickRadius;
    for (size_t i = 0; i < points_.size(); ++i) {
        const double distance = Distance(points_[i].first, points_[i].second, x, y);
        if (distance < nearestDistance) {
            found = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    return found;
}

// Gives the segment under the point, or -1 when the curve is too far away. The granularity check
// also guards the division at the end.
int NaturalCubicSpline::FindCurvePoint(int32_t x, int32_t y) const
{
    if (samples_.empty() || granularity_ == 0)
        return -1;
    size_t nearest = 0;
    double nearestDistance = Distance(samples_[0].first, samples_[0].second, x, y);
    for (size_t k = 1; k < samples_.size(); ++k) {
        const double distance = Distance(samples_[k].first, samples_[k].second, x, y);
        if (distance < nearestDistance) {
            nearest = k;
            nearestDistance = distance;
        }
    }
    if (nearestDistance >= kPickRadius)
        return -1;
    // Sample indexes map back to segments by whole division: with granularity 10, sample 25
    // belongs to segment 2, and sample 10, a shared boundary, counts as segment 1.
    return static_cast<int>(nearest / granularity_);
}

NaturalCubicSpline::Point NaturalCubicSpline::GetControlPoint(int index) const
{
    if (index < 0 || index >= GetPointCount())
        return Point(0, 0);
    return points_[static_cast<size_t>(index)];
}

void NaturalCubicSpline::SetControlPoint(int index, int32_t x, int32_t y)
{
    if (index < 0 || index >= GetPointCount())
        return;
    const size_t i = static_cast<size_t>(index);
    points_[i] = Point(x, y);
    xValues_[i] = static_cast<float>(x);
    yValues_[i] = static_cast<float>(y);
    Recompute();
}

// Replaces the points by those of the element. A null element still empties the curve but keeps
// its closedness and granularity.
void NaturalCubicSpline::Load(const TiXmlElement* element)
{
    Clear();
    if (!element)
        return;
    closed_ = XmlIntAttribute(element, "isClosed") != 0;
    granularity_ = ClampGranularity(XmlIntAttribute(element, "granularity"));
    // The curve is solved once, after the last point, not after each one.
    ForEachChildElement(element, "Point", [this](const TiXmlElement& point) {
        const int32_t x = XmlIntAttribute(&point, "x");
        const int32_t y = XmlIntAttribute(&point, "y");
        points_.emplace_back(x, y);
        xValues_.push_back(static_cast<float>(x));
        yValues_.push_back(static_cast<float>(y));
    });
    Recompute();
}

// Only the inputs are written, under the names the loader reads; cubics, samples and lengths are
// worked out again on loading. The element must not be null.
void NaturalCubicSpline::Save(TiXmlElement* element) const
{
    element->SetAttribute("isClosed", closed_ ? 1 : 0);
    element->SetAttribute("granularity", static_cast<int>(granularity_));
    for (const Point& point : points_) {
        TiXmlElement child("Point");
        child.SetAttribute("x", point.first);
        child.SetAttribute("y", point.second);
        element->InsertEndChild(child);
    }
}
