#include "platform/net/DownloadAnswer.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace net {

namespace {

// "bytes <first>-<last>/<total>" (total -1 for "*"); none when malformed.
struct ContentRange {
  int64_t first = 0, last = 0, total = -1;
};

std::optional<ContentRange> parseContentRange(const std::string& text) {
  ContentRange range;
  char totalText[32] = {};
  long long first = 0, last = 0;
  if (std::sscanf(text.c_str(), "bytes %lld-%lld/%31s", &first, &last, totalText) != 3 || first < 0 || last < first)
    return std::nullopt;
  range.first = first;
  range.last = last;
  if (std::string(totalText) != "*") {
    char* end = nullptr;
    range.total = std::strtoll(totalText, &end, 10);
    if (*end != '\0' || range.total <= last) return std::nullopt;
  }
  return range;
}

}  // namespace

DownloadAnswer judgeDownload(const HttpResponse& response, int64_t keptBytes, int64_t receivedBytes) {
  if (response.statusCode != 200 && response.statusCode != 206) return DownloadAnswer::WrongRange;
  // Lengths count the bytes on the wire; under a content coding those are not the bytes kept.
  const std::string coding = response.header("Content-Encoding");
  const bool countable = coding.empty() || strcasecmp(coding.c_str(), "identity") == 0;
  const int64_t promised = response.expectedContentLength;
  if (countable && promised >= 0 && promised != receivedBytes) return DownloadAnswer::Damaged;
  const auto range = parseContentRange(response.header("Content-Range"));
  if (response.statusCode == 200) {
    // The whole file; a range header beside it can only say how long that is.
    return countable && range && range->total >= 0 && range->total != receivedBytes ? DownloadAnswer::Damaged
                                                                                    : DownloadAnswer::Whole;
  }
  if (!range || range->first != keptBytes) return DownloadAnswer::WrongRange;
  if (countable && range->last - range->first + 1 != receivedBytes) return DownloadAnswer::Damaged;
  if (range->total >= 0 && range->last + 1 != range->total) return DownloadAnswer::Damaged;
  return DownloadAnswer::Continuation;
}

}  // namespace net
