#include "platform/ui/TextInput.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/View.h"

namespace ui {

void TextInput::reloadInputViews() {
  auto responder = Keyboard::shared().firstResponder();
  if (responder && dynamic_cast<TextInput*>(responder.get()) == this) Keyboard::shared().reloadInputViews();
}

}  // namespace ui
