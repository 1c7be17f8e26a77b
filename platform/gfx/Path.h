#pragma once
// A path of lines, curves and arcs in points (the platform's bezier path), for filling, stroking and
// clipping in a DrawingContext. Angles are in radians from the positive x axis; with y growing
// downwards, "clockwise" turns the way a clock's hands do on screen.
#include <vector>

#include "platform/gfx/Geometry.h"

namespace gfx {

class Path {
 public:
  enum class Op { MoveTo, LineTo, QuadCurveTo, CurveTo, Arc, Close };
  struct Element {
    Op op;
    Point point;             // end point (MoveTo, LineTo, curves); the centre for Arc
    Point control1, control2;
    double radius = 0, startAngle = 0, endAngle = 0;
    bool clockwise = true;
    friend bool operator==(const Element&, const Element&) = default;
  };

  Path() = default;
  static Path rect(const Rect& r);
  static Path ellipse(const Rect& r);
  static Path roundedRect(const Rect& r, double cornerRadius);
  static Path arc(Point center, double radius, double startAngle, double endAngle, bool clockwise);

  Path& moveTo(Point p);
  Path& lineTo(Point p);
  Path& quadCurveTo(Point end, Point control);
  Path& curveTo(Point end, Point control1, Point control2);
  // Draws a line from the current point (if any) to the arc's start, then the arc.
  Path& addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
  Path& close();
  Path& append(const Path& other);

  const std::vector<Element>& elements() const { return elements_; }
  bool isEmpty() const { return elements_.empty(); }
  // The box of all points and control points (arcs counted by their full circle's box clipped to
  // the swept angles' extremes).
  Rect bounds() const;

  friend bool operator==(const Path&, const Path&) = default;

 private:
  std::vector<Element> elements_;
};

}  // namespace gfx
