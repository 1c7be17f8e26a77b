/*
 * Sets a tool button's normal and pressed pictures from one name, and gives the button a spoken
 * label taken from a fixed table.
 */
#include "input/VQToolButtonPicture.h"

#include <map>

#include "platform/ui/Button.h"

namespace {

std::string spokenName(const std::string& picture) {
  static const std::map<std::string, std::string> labels = {
      {"ToolViewEmotion", "表情"},
      {"ToolViewKeyboard", "键盘"},
      {"ToolViewVoice", "语音"},
      {"ToolViewInputVoice", "语音"},
  };
  const auto found = labels.find(picture);
  // A name outside the table gets an empty label.
  return found == labels.end() ? std::string() : found->second;
}

}  // namespace

std::string toolPictureHighlighted(const std::string& name) { return name + "HL"; }

void showToolPicture(ui::Button& button, const std::string& name) {
  button.setImageNamed(name);
  // An empty name would otherwise become "HL", so the pressed picture is cleared as well.
  button.setImageNamed(name.empty() ? std::string() : toolPictureHighlighted(name), ui::ControlStateHighlighted);
  button.setAccessibilityLabel(spokenName(name));
}
