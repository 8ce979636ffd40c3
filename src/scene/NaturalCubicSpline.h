#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class TiXmlElement;

// A smooth curve through integer control points: each coordinate is
// interpolated over the point index with one cubic per segment, open (zero
// second derivative at both ends) or closed (periodic). Distances along the
// curve are measured on a polyline of `granularity` samples per segment.
class NaturalCubicSpline {
public:
    // a + b·t + c·t² + d·t³ for t in [0, 1].
    struct Cubic {
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
        float d = 0.0f;

        float Eval(float t) const { return ((d * t + c) * t + b) * t + a; }
        float Derivative(float t) const { return b + 2.0f * c * t + 3.0f * d * t * t; }
    };

    using Point = std::pair<int32_t, int32_t>;
    using Sample = std::pair<double, double>;

    static constexpr uint32_t kDefaultGranularity = 24;
    // More samples than this per segment buy no visible smoothness; a bad file
    // value is clamped here rather than allocating without bound.
    static constexpr int kMaxGranularity = 4096;
    // Points and samples within this distance count as hit.
    static constexpr double kPickRadius = 20.0;

    NaturalCubicSpline() = default;
    virtual ~NaturalCubicSpline() = default;

    virtual void SolveOpen(const std::vector<float>& values, std::vector<Cubic>& cubics) const;
    virtual void SolveClosed(const std::vector<float>& values, std::vector<Cubic>& cubics) const;
    // The parameter of p's projection on the line a–b, not clamped; 0 when a
    // and b coincide.
    virtual double ProjectParam(const Sample& a, const Sample& b, const Point& p) const;
    virtual double DistanceToLine(const Sample& a, const Sample& b, const Point& p) const;

    virtual void AddPoint(int32_t x, int32_t y);
    virtual void Recompute();
    virtual Point GetPointAt(float distance) const;
    virtual Sample GetDirectionAt(float distance) const;
    virtual int GetPointCount() const;
    virtual int GetSegmentCount() const;
    virtual float GetLength() const;
    virtual void SetClosed(bool closed);
    virtual bool IsClosed() const;
    virtual int GetGranularity() const;
    // Clamped to 0..kMaxGranularity with a warning.
    virtual void SetGranularity(int granularity);
    virtual void InsertPointInSegment(int segment);
    virtual void RemovePoint(int index);
    virtual void Clear();
    virtual float GetDistanceAtPoint(int32_t x, int32_t y) const;
    virtual int FindControlPoint(int32_t x, int32_t y) const;
    virtual int FindCurvePoint(int32_t x, int32_t y) const;
    virtual Point GetControlPoint(int index) const;
    virtual void SetControlPoint(int index, int32_t x, int32_t y);
    virtual void Load(const TiXmlElement* element);
    virtual void Save(TiXmlElement* element) const;

    const std::vector<Cubic>& GetXCubics() const { return xCubics_; }
    const std::vector<Cubic>& GetYCubics() const { return yCubics_; }
    const std::vector<Sample>& GetSamples() const { return samples_; }

private:
    static uint32_t ClampGranularity(int granularity);
    // The segment holding `distance` and the parameter in it; false at or past
    // the end.
    bool Walk(float distance, std::size_t& segment, float& t) const;

    std::vector<Cubic> yCubics_;
    std::vector<Cubic> xCubics_;
    std::vector<float> xValues_;
    std::vector<float> yValues_;
    std::vector<Point> points_;
    std::vector<Sample> samples_;
    std::vector<float> segmentLengths_;
    float length_ = 0.0f;
    uint32_t granularity_ = kDefaultGranularity;
    bool closed_ = false;
};
