#pragma once
// A font of the system family: a size in points and a weight (plain or bold). Its vertical metrics
// follow the text-metrics model (see TextMetrics.h): ascender 1.0 × size, descender 0.25 × size below
// the baseline, no leading, so a line is 1.25 × size high.
namespace gfx {

class Font {
 public:
  // The system font of 17 points, the platform's default for labels.
  constexpr Font() = default;
  constexpr Font(double pointSize, bool bold) : pointSize_(pointSize), bold_(bold) {}

  static constexpr Font systemFont(double size) { return Font(size, false); }
  static constexpr Font boldSystemFont(double size) { return Font(size, true); }

  constexpr double pointSize() const { return pointSize_; }
  constexpr bool isBold() const { return bold_; }
  constexpr Font withSize(double size) const { return Font(size, bold_); }

  // Distance from the baseline up to the top of the line box.
  constexpr double ascender() const { return pointSize_; }
  // Distance from the baseline down to the bottom of the line box, negative as the platform gives it.
  constexpr double descender() const { return -pointSize_ * 0.25; }
  constexpr double leading() const { return 0; }
  // ascender - descender + leading.
  constexpr double lineHeight() const { return pointSize_ * 1.25; }
  // Height of the capitals and of the lower-case x, for drawing only.
  constexpr double capHeight() const { return pointSize_ * 0.75; }
  constexpr double xHeight() const { return pointSize_ * 0.5; }

  friend constexpr bool operator==(const Font&, const Font&) = default;

 private:
  double pointSize_ = 17;
  bool bold_ = false;
};

}  // namespace gfx
