// The painting surface of the forge: premultiplied RGBA in doubles, so layers blend without
// banding; the compose step turns it into the game's RGB565 with its colour key.
#pragma once

#include <functional>
#include <vector>

#include "core/color.h"

namespace forge {

// Premultiplied: r, g, b already multiplied by a.
struct Px {
    double r = 0, g = 0, b = 0, a = 0;
};

// A straight colour with opacity, what shaders return.
struct Paint {
    Rgb c;
    double a = 1.0;
};

struct Vec2 {
    double x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, double s) {
    return {a.x * s, a.y * s};
}
inline double Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline double Length(Vec2 a) {
    return Sqrt(a.x * a.x + a.y * a.y);
}
inline Vec2 Rotate(Vec2 p, double angle) {
    double c = Cos(angle), s = Sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

enum class Blend {
    kOver,    // normal painting
    kAdd,     // light: adds colour, keeps the brightest alpha
    kErase,   // cuts coverage out (alpha and colour)
    kInside,  // paints over what is there, only where there is something (keeps alpha)
};

using Shader = std::function<Paint(double x, double y)>;
using DistanceFn = std::function<double(double x, double y)>;

class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height) : m_width(width), m_height(height), m_px(size_t(width) * height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    Px& At(int x, int y) { return m_px[size_t(y) * m_width + x]; }
    const Px& At(int x, int y) const { return m_px[size_t(y) * m_width + x]; }

    void Clear(Rgb c, double a = 1.0);
    // One pixel through a blend with coverage in 0..1.
    void Put(int x, int y, Paint p, double coverage = 1.0, Blend blend = Blend::kOver);
    // Straight colour of a pixel (black where empty).
    Rgb ColorAt(int x, int y) const;

    // Every pixel centre through a shader.
    void Fill(const Shader& shader, Blend blend = Blend::kOver);
    // Anti-aliased shape from a signed distance (negative inside), limited to a box.
    void FillShape(const DistanceFn& distance, const Shader& shader, Blend blend = Blend::kOver,
                   double x0 = -1e9, double y0 = -1e9, double x1 = 1e9, double y1 = 1e9);
    // Anti-aliased polygon (non-zero winding), 16 sub-rows per pixel with exact spans.
    void FillPolygon(const std::vector<Vec2>& points, const Shader& shader, Blend blend = Blend::kOver);
    void FillPolygon(const std::vector<Vec2>& points, Paint paint, Blend blend = Blend::kOver);

    // Convenience shapes with a flat paint.
    void FillCircle(double cx, double cy, double r, Paint p, Blend blend = Blend::kOver);
    void FillRect(double x0, double y0, double x1, double y1, Paint p, Blend blend = Blend::kOver);
    void FillRoundRect(double x0, double y0, double x1, double y1, double radius, Paint p,
                       Blend blend = Blend::kOver);
    void StrokeLine(Vec2 a, Vec2 b, double width, Paint p, Blend blend = Blend::kOver);
    void StrokeRoundRect(double x0, double y0, double x1, double y1, double radius, double width, Paint p,
                         Blend blend = Blend::kOver);

    // Another canvas on top of this one at an offset.
    void Draw(const Canvas& src, int dx, int dy, Blend blend = Blend::kOver, double opacity = 1.0);
    // Box blur, repeated passes approach a gaussian.
    void Blur(double radius, int passes = 3);
    // Every pixel's colour and alpha multiplied.
    void Scale(double rgb, double alpha);
    // A smaller canvas, each pixel the mean of factor x factor pixels.
    Canvas Downsample(int factor) const;
    // Horizontal mirror, for symmetric parts.
    Canvas Mirrored() const;

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Px> m_px;
};

// Signed distances of common shapes.
double SdCircle(double x, double y, double cx, double cy, double r);
double SdBox(double x, double y, double cx, double cy, double hw, double hh, double radius = 0);
double SdSegment(double x, double y, Vec2 a, Vec2 b);
double SdEllipse(double x, double y, double cx, double cy, double rx, double ry);

}  // namespace forge
