#pragma once
// The edit border of the account screens' text fields: a field that begins editing gets the theme
// colour as its border, one that ends editing the plain border colour again. The observations last
// as long as the screen keeps the tokens.
#include "platform/base/NotificationCenter.h"

namespace VQEditBorderObservation {

[[nodiscard]] base::NotificationCenter::Token observeBeginEditing();
[[nodiscard]] base::NotificationCenter::Token observeEndEditing();

}  // namespace VQEditBorderObservation
