/*
 * Reads and writes a layer's border colour; the AddUIColor setter forwards to the
 * RXXibConfiguration one, so both write the same field.
 */
#include "core/ui/RXXibConfiguration.h"

#include "platform/ui/Layer.h"

namespace RXXibConfiguration {

void setBorderUIColor(ui::Layer& layer, const gfx::Color& color) { layer.borderColor = color; }
gfx::Color borderUIColor(const ui::Layer& layer) { return layer.borderColor; }

}  // namespace RXXibConfiguration

namespace AddUIColor {

void setBorderColorFromUIColor(ui::Layer& layer, const gfx::Color& color) {
  RXXibConfiguration::setBorderUIColor(layer, color);
}

}  // namespace AddUIColor
