/*
 * Shared helpers for the demo routes: api builds a route under kAPIPrefix, field reads a request
 * value from the form body or else the query, and envelope wraps a code, a message and any extra
 * top-level fields into a UTF-8 JSON reply. signedOut and notFound are fixed envelopes built on
 * it, escapeHTML makes text safe to place in a page, and pageOf cuts one page out of a row list.
 */
#include "demo/DemoRoutes.h"

#include <algorithm>

namespace testing_support::demo {

std::string api(std::string_view path) {
  // Appended to a named text: "std::string(prefix) + path" trips a false out-of-bounds warning
  // of the optimiser.
  std::string route(kAPIPrefix);
  route.append(path);
  return route;
}

std::string field(const RecordedRequest& request, const std::string& key) {
  // The first form entry with the key wins, and the query is read only when the form lacks the key
  // entirely; a form field that is present but empty still wins over the query.
  for (const auto& [k, v] : request.form)
    if (k == key) return v;
  return request.queryValue(key);
}

Reply envelope(int code, const std::string& msg, base::Value extra) {
  base::Value body = {{"code", code}, {"msg", msg}};
  // Extra fields are copied after code and msg, so an extra "code" or "msg" key replaces the
  // envelope's own.
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  Reply reply = Reply::json(body);
  // Set after Reply::json so that the charset is part of the content type.
  reply.contentType = "application/json; charset=utf-8";
  return reply;
}

Reply signedOut() { return envelope(1003, "您的账号已在其他设备登录，请重新登录"); }

Reply notFound() { return envelope(404, "内容不存在"); }

std::string escapeHTML(const std::string& text) {
  std::string out;
  // Works byte by byte, so UTF-8 multibyte characters pass through unchanged; only the four listed
  // ASCII characters are replaced.
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

base::Value pageOf(const std::vector<base::Value>& rows, const RecordedRequest& request) {
  constexpr int64_t kDefaultSize = 20, kLargestSize = 100;
  // A missing, zero or negative page_index counts as page 1.
  const int64_t page = std::max<int64_t>(1, base::parseInt(field(request, "page_index")));
  int64_t size = base::parseInt(field(request, "page_size"));
  if (size < 1) size = kDefaultSize;
  size = std::min(size, kLargestSize);
  base::Value out = base::Value::array();
  const int64_t count = static_cast<int64_t>(rows.size());
  // A page far beyond the end is empty; the start is computed without overflowing.
  if (page - 1 > count / size) return out;
  // Example: 45 rows, page_size 20. Page 3 gives rows 40 to 44. Page 4 fails the guard above
  // because 3 > 45 / 20, which is 2, so it returns empty.
  for (int64_t n = (page - 1) * size; n < page * size && n < count; ++n) out.push_back(rows[static_cast<size_t>(n)]);
  return out;
}

}  // namespace testing_support::demo
