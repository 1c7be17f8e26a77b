// The module's entry: the one symbol it exports (the rest is built with hidden visibility).
extern "C" {
#include <libavutil/log.h>
}

#include "platform/services/mp4/Mp4Internal.h"

namespace services::mp4 {
namespace {

class FfmpegLibrary final : public Library {
 public:
  FfmpegLibrary() {
    // The libraries print their complaints to stderr; ours come back as errors instead, so the
    // libraries only speak up for what would stop the process.
    av_log_set_level(AV_LOG_FATAL);
  }
  std::unique_ptr<Decoder> open(const std::string& path, Failure& failure) override {
    return openDecoder(path, failure);
  }
  std::unique_ptr<Encoder> create(const std::string& path, const Mp4WriterSettings& settings,
                                  Failure& failure) override {
    return createEncoder(path, settings, failure);
  }
};

}  // namespace
}  // namespace services::mp4

extern "C" __attribute__((visibility("default"))) services::mp4::Library* lumora_mp4_library(int version) {
  if (version != services::mp4::kInterfaceVersion) return nullptr;
  static services::mp4::FfmpegLibrary library;
  return &library;
}
