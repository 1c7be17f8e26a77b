#pragma once
// FFmpeg's libraries print their complaints to stderr; ours come back as errors instead, so the
// libraries only speak up for what would stop the process.
extern "C" {
#include <libavutil/log.h>
}

namespace services {

inline void quietMediaLibraries() {
  static const bool once = [] {
    av_log_set_level(AV_LOG_FATAL);
    return true;
  }();
  (void)once;
}

}  // namespace services
