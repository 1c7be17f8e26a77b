#pragma once
// The look of the forms of the phone verification and the password reset.
namespace ui {
class Button;
class TextField;
}  // namespace ui

namespace VQFormStyle {

// A field at rest: a 20-point inset before the text and a thin rounded border in the plain border
// colour (VQEditBorderObservation switches it to the theme colour while the field edits).
void styleField(ui::TextField& field);
// The form's main button: the theme colour, a deeper red while pressed, rounded corners.
void styleMainButton(ui::Button& button);

}  // namespace VQFormStyle
