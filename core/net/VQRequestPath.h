#pragma once
// Request paths that end up in an address: the client's own ("User/Noread") and the ones the server
// hands out (a channel's `ca`). Only relative Segment/Segment paths of letters, digits, "_", "-" and
// "." pass; a scheme, "//", "..", "?", "#", "%" or a leading "/" do not, so a server-given path can
// never point a request at another host or another part of the server.
#include <string>

#include "platform/base/Error.h"

namespace VQRequestPath {

bool isSafe(const std::string& path);
// The error a refused path fails with: URL domain, code -1000, "请求地址无效".
base::Error refusedError(const std::string& path);

}  // namespace VQRequestPath
