/*
 * Turns a request error into one display text. It prefers the server's "msg", then fixed texts for
 * known codes, then the error's own descriptions, with errorInfo adding the code behind the texts
 * it formats.
 */
#include "core/net/VQErrorInfo.h"

namespace VQErrorInfo {

namespace {
constexpr const char* kWeakNetwork = "网络不给力";
}

// For example ("x", -1001) gives "x", a line feed, then "(C-1001)".
std::string errorInfo(const std::string& text, int64_t code) { return text + "\n(C" + std::to_string(code) + ")"; }

std::string errorInfoStatus(const base::Error& error) {
  if (const std::string msg = error.info("msg"); !msg.empty()) return msg;
  switch (error.code) {
    case -1001:
    case -1003:
    case -1004:
    case -1005:
    case -1009: return errorInfo(kWeakNetwork, error.code);
    case -1011: return errorInfo("500服务器内部错误", error.code);
    case 3840: return errorInfo("获取的数据不太正确", error.code);
    default: break;
  }
  if (const std::string description = error.localizedDescription(); !description.empty())
    return errorInfo(description, error.code);
  if (error.underlying) {
    const std::string own = error.underlying->info(base::Error::kLocalizedDescriptionKey);
    // The underlying error's text is returned without a code suffix.
    return own.empty() ? error.underlying->localizedDescription() : own;
  }
  return errorInfo(kWeakNetwork, -999);
}

}  // namespace VQErrorInfo
