#pragma once
// The form every request of the interaction screens starts from: the signed-in user's token (left
// out while there is none).
#include "core/login/VQUserHelper.h"
#include "platform/base/Value.h"

inline base::Value interactionParameters() {
  base::Value parameters = base::Value::object();
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  return parameters;
}

#include "core/net/VQErrorInfo.h"
#include "core/ui/VQProgressHUD.h"

// A good reply whose list is of the wrong kind is malformed: it is reported as such and changes
// nothing. A missing list is an empty one.
inline bool interactionListIsMalformed(const base::Value& reply, const char* key = "data") {
  const base::Value* list = base::member(reply, key);
  if (!list || list->is_null() || list->is_array()) return false;
  constexpr int64_t kMalformedReply = 3840;
  VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfo("获取的数据不太正确", kMalformedReply));
  return true;
}
