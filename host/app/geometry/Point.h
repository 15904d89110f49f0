#pragma once
// A point (or vector) in document space: points, y growing upwards.
#include <cmath>

namespace hostapp::geometry {

struct Point {
  double x = 0;
  double y = 0;

  friend constexpr bool operator==(const Point&, const Point&) = default;
};

constexpr Point operator+(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }
constexpr Point operator-(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
constexpr Point operator-(Point p) { return {-p.x, -p.y}; }
constexpr Point operator*(Point p, double s) { return {p.x * s, p.y * s}; }
constexpr Point operator*(double s, Point p) { return p * s; }

constexpr double Dot(Point p, Point q) { return p.x * q.x + p.y * q.y; }
inline double Length(Point p) { return std::hypot(p.x, p.y); }

// Turned a quarter turn counter-clockwise.
constexpr Point Perpendicular(Point p) { return {-p.y, p.x}; }

// The same direction with length 1; the zero vector stays zero.
inline Point Normalized(Point p) {
  const double length = Length(p);
  return length > 0 ? p * (1 / length) : Point{};
}

}  // namespace hostapp::geometry
