/*
 * Recolours a text field's border while it is being edited. Each function registers a block on the
 * default notification centre that takes the field out of the notification and sets its layer's
 * border colour. One block sets the theme colour when editing begins, the other the plain border
 * colour when editing ends.
 */
#include "core/login/VQEditBorderObservation.h"

#include <any>
#include <memory>

#include "core/ui/theme/VQColor.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"

namespace VQEditBorderObservation {

namespace {

// Gives null when the notification's object is not a shared_ptr<ui::TextField>, so the block then
// changes nothing.
std::shared_ptr<ui::TextField> fieldOf(const base::Notification& notification) {
  if (auto field = std::any_cast<std::shared_ptr<ui::TextField>>(&notification.object)) return *field;
  return nullptr;
}

}  // namespace

// A nullptr sender means the block hears from every text field, not from one particular field.
base::NotificationCenter::Token observeBeginEditing() {
  return base::NotificationCenter::defaultCenter().addObserver(
      ui::TextField::kTextDidBeginEditingNotification, nullptr, [](const base::Notification& n) {
        if (auto field = fieldOf(n)) field->layer().borderColor = VQColor::themeColor();
      });
}

base::NotificationCenter::Token observeEndEditing() {
  return base::NotificationCenter::defaultCenter().addObserver(
      ui::TextField::kTextDidEndEditingNotification, nullptr, [](const base::Notification& n) {
        if (auto field = fieldOf(n)) field->layer().borderColor = VQColor::borderColor();
      });
}

}  // namespace VQEditBorderObservation
