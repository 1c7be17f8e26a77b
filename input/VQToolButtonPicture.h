#pragma once
// The pictures of the input bars' tool buttons (voice, emoji, keyboard): NAME and, pressed,
// NAME + "HL". The buttons show no text, so each also gets the label a screen reader speaks and the
// console taps by.
#include <string>

namespace ui {
class Button;
}

// An empty name clears the pictures and the label.
void showToolPicture(ui::Button& button, const std::string& name);
// The picture of the tool NAME pressed.
std::string toolPictureHighlighted(const std::string& name);
