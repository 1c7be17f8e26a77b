#pragma once
// The one rule by which a finished download's reply completes a file, for every downloader: a 200
// is the file from its start and must carry exactly the bytes it promised; a 206 continues the bytes
// kept so far only when its range starts where they end, carries exactly that range, and (when its
// Content-Range gives the total) ends at the total. Anything else completes nothing.
#include <cstdint>

#include "platform/net/HttpTypes.h"

namespace net {

enum class DownloadAnswer {
  Whole,         // a 200 with all it promised: the file from its start
  Continuation,  // a 206 continuing the kept bytes to the file's end
  WrongRange,    // not the bytes that continue the kept ones (another start, no range, another status)
  Damaged,       // more or fewer bytes than promised, or a range that stops short of the total
};

// `keptBytes`: what the downloader holds already (0 when it asked for no range); `receivedBytes`:
// what the reply's body brought.
DownloadAnswer judgeDownload(const HttpResponse& response, int64_t keptBytes, int64_t receivedBytes);

// Whether the answer completes the file.
inline bool completesFile(DownloadAnswer answer) {
  return answer == DownloadAnswer::Whole || answer == DownloadAnswer::Continuation;
}

}  // namespace net
