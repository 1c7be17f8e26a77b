#pragma once
// How the organisation screens measure their texts for row heights: the bounding height of the text
// laid out from the line-fragment origin at a fixed width with unlimited height, rounded up in
// single precision as the phone's layout does.
#include <string>

#include "platform/gfx/Font.h"

namespace VQOrganizationTextHeight {

double ceilSingle(double value);
// The measured height, not rounded (0 for the empty text).
double measure(const std::string& text, const gfx::Font& font, double width);
// The measured height rounded up.
double rounded(const std::string& text, const gfx::Font& font, double width);

}  // namespace VQOrganizationTextHeight
