#pragma once
// Border colours of a layer given as platform colours, for layout files that set a colour-typed
// attribute on a view's layer (the two layer categories RXXibConfiguration and AddUIColor).
#include "platform/gfx/Color.h"

namespace ui {
class Layer;
}

namespace RXXibConfiguration {

void setBorderUIColor(ui::Layer& layer, const gfx::Color& color);
gfx::Color borderUIColor(const ui::Layer& layer);

}  // namespace RXXibConfiguration

namespace AddUIColor {

// The same as RXXibConfiguration::setBorderUIColor.
void setBorderColorFromUIColor(ui::Layer& layer, const gfx::Color& color);

}  // namespace AddUIColor
