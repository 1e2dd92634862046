#pragma once
// Points and rectangles of the windowing library. A rectangle runs from its top-left corner A
// to its bottom-right corner B, where B is exclusive: (0, 0, 10, 2) is 10 columns by 2 rows.
#include <algorithm>

namespace wex {

struct TPoint {
  int X = 0;
  int Y = 0;

  friend constexpr TPoint operator+(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
  friend constexpr TPoint operator-(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }
  constexpr TPoint& operator+=(TPoint d) {
    X += d.X;
    Y += d.Y;
    return *this;
  }
  constexpr TPoint& operator-=(TPoint d) {
    X -= d.X;
    Y -= d.Y;
    return *this;
  }
  friend constexpr bool operator==(TPoint, TPoint) = default;
};

struct TRect {
  TPoint A;
  TPoint B;

  constexpr TRect() = default;
  constexpr TRect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
  constexpr TRect(TPoint a, TPoint b) : A(a), B(b) {}

  constexpr void Assign(int ax, int ay, int bx, int by) { *this = TRect(ax, ay, bx, by); }
  // Shifts the rectangle by (dx, dy).
  constexpr void Move(int dx, int dy) {
    A.X += dx;
    A.Y += dy;
    B.X += dx;
    B.Y += dy;
  }
  // Widens the rectangle by dx on the left and right and by dy on the top and bottom.
  constexpr void Grow(int dx, int dy) {
    A.X -= dx;
    A.Y -= dy;
    B.X += dx;
    B.Y += dy;
  }
  // The overlap with r (empty when there is none).
  constexpr void Intersect(const TRect& r) {
    A.X = std::max(A.X, r.A.X);
    A.Y = std::max(A.Y, r.A.Y);
    B.X = std::min(B.X, r.B.X);
    B.Y = std::min(B.Y, r.B.Y);
  }
  // The smallest rectangle holding both.
  constexpr void Union(const TRect& r) {
    A.X = std::min(A.X, r.A.X);
    A.Y = std::min(A.Y, r.A.Y);
    B.X = std::max(B.X, r.B.X);
    B.Y = std::max(B.Y, r.B.Y);
  }
  constexpr bool Contains(TPoint p) const {
    return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y;
  }
  constexpr bool Equals(const TRect& r) const { return A == r.A && B == r.B; }
  constexpr bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }
  constexpr int Width() const { return B.X - A.X; }
  constexpr int Height() const { return B.Y - A.Y; }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace wex
