#pragma once
// Editing steps that text fields and text views share, in UTF-16 units.
#include <memory>
#include <string>

#include "platform/base/NotificationCenter.h"
#include "platform/base/Strings.h"

namespace ui::TextEditing {

// The range a backward delete removes: the selection, else the character before the caret (a
// surrogate pair as a whole); empty at the start of the text.
base::Range backwardDeletionRange(const std::string& text, base::Range selection);
// The selection kept inside the text.
base::Range clampedRange(const std::string& text, base::Range range);

// Posts one of the editing notifications with the input as sender and, as its own type, as object
// (observers take the object out as std::shared_ptr<TextField> or std::shared_ptr<TextView>).
template <typename Input>
void postNotification(const char* name, Input& input) {
  base::Notification notification;
  notification.name = name;
  notification.sender = &input;
  notification.object = std::static_pointer_cast<Input>(input.weak_from_this().lock());
  base::NotificationCenter::defaultCenter().post(notification);
}

}  // namespace ui::TextEditing
