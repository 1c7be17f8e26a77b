#pragma once
// The one text shown for a request error, with a short code behind it so that a user can say which
// error it was ("网络不给力\n(C-1001)").
#include <cstdint>
#include <string>

#include "platform/base/Error.h"

namespace VQErrorInfo {

// The first rule that applies: a non-empty user-info "msg" unchanged; -1001, -1003, -1004, -1005,
// -1009 as "网络不给力"; -1011 as "500服务器内部错误"; 3840 as "获取的数据不太正确"; else a non-empty
// description (these four formatted with the error's code); else the underlying error's description
// unchanged; else "网络不给力" with the code -999. Codes are compared whatever the domain.
std::string errorInfoStatus(const base::Error& error);
// "%@\n(C%zd)": the text, a line feed, "(C", the code in signed decimal, ")".
std::string errorInfo(const std::string& text, int64_t code);

}  // namespace VQErrorInfo
