#pragma once
// Shared by the module's reader and writer; never included outside the module.
#include <string>

extern "C" {
#include <libavutil/error.h>
}

#include "platform/services/mp4/Mp4Module.h"

namespace services::mp4 {

// A failure of the domain, with the library's reason for a negative status.
inline Failure libraryFailure(Side side, int64_t code, const std::string& what, int status = 0) {
  std::string reason;
  if (status < 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(status, text, sizeof text);
    reason = text;
  }
  return Failure{code, message(side, what, reason)};
}

std::unique_ptr<Decoder> openDecoder(const std::string& path, Failure& failure);
std::unique_ptr<Encoder> createEncoder(const std::string& path, const Mp4WriterSettings& settings, Failure& failure);

}  // namespace services::mp4
