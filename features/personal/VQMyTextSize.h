#pragma once
// How the personal centre's rows measure their texts: bounding boxes from the line-fragment origin,
// rounded up in single precision as the stored row sizes are.
#include <string>

#include "platform/gfx/Font.h"

namespace VQMyTextSize {

// The height of the text wrapped at the width; 0 for the empty text.
double height(const std::string& text, const gfx::Font& font, double width);
// The width of the text on one line.
double width(const std::string& text, const gfx::Font& font);
double ceilSingle(double value);

}  // namespace VQMyTextSize
