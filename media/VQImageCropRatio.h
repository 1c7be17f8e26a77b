#pragma once
// A fixed crop ratio: the width term (longSide) and the height term (shortSide) as given, and the
// height per width they make.
#include <memory>
#include <optional>
#include <string>

class VQImageCropRatio {
 public:
  static std::shared_ptr<VQImageCropRatio> initWithValue1(double value1, double value2);

  double longSide = 0;
  double shortSide = 0;
  // A printf pattern for the two values; "%g : %g" when none.
  std::optional<std::string> titleFormat;

  // shortSide / longSide; 0 when either is 0.
  double ratio() const;
  std::string description() const;
};
