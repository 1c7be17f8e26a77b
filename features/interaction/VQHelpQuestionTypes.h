#pragma once
// The question types of mutual help as "Help/TypeList" sends them. A type the client could neither
// show (no name) nor send (no "type") is no type at all: it is dropped here, so it never reaches the
// type menu or a list request.
#include <string>
#include <vector>

#include "features/shared/VQChannelModel.h"
#include "platform/base/Value.h"

namespace VQHelpQuestionTypes {

// The usable types of the reply's "data" array, in server order; an array is expected (the caller
// checks the reply's shape first).
std::vector<VQChannelModel> usable(const base::Value& data);

}  // namespace VQHelpQuestionTypes
