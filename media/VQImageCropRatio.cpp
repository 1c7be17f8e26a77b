/*
 * Builds a ratio from its width and height terms and prints the pair through titleFormat or "%g :
 * %g".
 */
#include "media/VQImageCropRatio.h"

#include "platform/base/Strings.h"

std::shared_ptr<VQImageCropRatio> VQImageCropRatio::initWithValue1(double value1, double value2) {
  auto ratio = std::make_shared<VQImageCropRatio>();
  ratio->longSide = value1;
  ratio->shortSide = value2;
  return ratio;
}

double VQImageCropRatio::ratio() const {
  if (longSide == 0 || shortSide == 0) return 0;
  // For 16 and 9 this gives 0.5625.
  return shortSide / longSide;
}

std::string VQImageCropRatio::description() const {
  return base::format(titleFormat.value_or("%g : %g"), longSide, shortSide);
}
