#pragma once
// The refuse and pass buttons both approval forms put side by side at the bottom: picture and
// title colour for normal and highlighted, and a one-colour background that lights up when pressed.
#include <string>

namespace ui {
class Button;
}

namespace VQAssessmentButtons {

void styleRefuseButton(ui::Button& button, const std::string& title);
void stylePassButton(ui::Button& button, const std::string& title);

}  // namespace VQAssessmentButtons
