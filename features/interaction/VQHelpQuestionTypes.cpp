#include "features/interaction/VQHelpQuestionTypes.h"

#include <algorithm>

#include "platform/base/Strings.h"

namespace VQHelpQuestionTypes {

std::vector<VQChannelModel> usable(const base::Value& data) {
  std::vector<VQChannelModel> types;
  if (!data.is_array()) return types;
  for (auto& type : base::modelsFromArray<VQChannelModel>(data)) {
    const std::string name = base::trimming(type.title.value_or(""));
    const std::string code = base::trimming(type.type.value_or(""));
    if (name.empty() || code.empty() || code != type.type.value_or("")) continue;
    types.push_back(std::move(type));
  }
  return types;
}

}  // namespace VQHelpQuestionTypes
