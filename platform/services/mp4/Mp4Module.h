#pragma once
// The seam between the video services and the shared module that holds all code touching the
// FFmpeg libraries (liblumora_mp4.so). Programs link none of those libraries: Mp4Reader and Mp4Writer
// load the module on first use (Mp4ModuleLoader.h). Everything here is standard types and raw RGBA
// buffers, so the module depends on none of our libraries and holds no second copy of their state.
// The module and the programs come out of the same build; kInterfaceVersion guards against a module
// left over from another one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

// What a video file says about its streams.
struct Mp4Info {
  double duration = 0;  // seconds of the video stream
  int width = 0;
  int height = 0;
  double frameRate = 0;
  int64_t frameCount = 0;
  std::string videoCodec;    // "h264", ...
  int64_t videoBitRate = 0;  // bit/s, as the container reports it (0: unknown)
  std::string audioCodec;    // empty: no sound track
  int audioChannels = 0;
  int audioSampleRate = 0;
  int64_t audioBitRate = 0;
  bool fastStart = false;  // the index comes before the data
};

struct Mp4WriterSettings {
  int width = 0;  // rounded down to even numbers, as 4:2:0 needs
  int height = 0;
  double frameRate = 30;
  int64_t videoBitRate = 0;  // bit/s, a ceiling for the encoder; 0 lets it choose by quality
  int audioChannels = 0;     // 0: no sound track
  int audioSampleRate = 44100;
  int64_t audioBitRate = 64000;
  bool fastStart = false;  // the index before the data, so that a download plays as it arrives
  std::string container = "mp4";  // or "mov"
};

namespace mp4 {

inline constexpr int kInterfaceVersion = 1;

// Error codes of the domain "lumora.mp4" (Mp4Reader's and Mp4Writer's kError* constants).
inline constexpr int64_t kBadSettings = 1;
inline constexpr int64_t kNoEncoder = 2;
inline constexpr int64_t kWrite = 3;
inline constexpr int64_t kEncode = 4;
inline constexpr int64_t kUnreadable = 10;
inline constexpr int64_t kNoVideo = 11;
inline constexpr int64_t kDecode = 12;
inline constexpr int64_t kNoModule = 30;

// Every message of the domain: what was being done, what went wrong and, when there is one, the
// library's own reason in brackets.
enum class Side { Read, Write };
inline std::string message(Side side, const std::string& what, const std::string& reason = {}) {
  std::string text = (side == Side::Read ? "无法读取视频：" : "无法写入视频：") + what;
  if (!reason.empty()) text += " (" + reason + ")";
  return text;
}

struct Failure {
  int64_t code = 0;
  std::string message;
};

struct Picture {
  int width = 0;
  int height = 0;
  double time = 0;  // seconds from the start of the stream
  std::vector<uint8_t> rgba;
};

class Decoder {
 public:
  virtual ~Decoder() = default;
  virtual const Mp4Info& info() const = 0;
  // The next picture in showing order; false at the end or at damage (then failure() says what).
  virtual bool next(Picture& picture) = 0;
  // Goes back to the key frame at or before the time; next() continues from there.
  virtual void seek(double seconds) = 0;
  virtual const std::optional<Failure>& failure() const = 0;
};

class Encoder {
 public:
  virtual ~Encoder() = default;  // an unfinished file is ended and closed, not removed
  // One picture of width × height, 4 bytes a pixel, rows without padding; false after a failure
  // (the first is kept and returned by finish()).
  virtual bool append(int width, int height, const uint8_t* rgba) = 0;
  // Ends the streams and closes the file; the first failure met, if any.
  virtual std::optional<Failure> finish() = 0;
  virtual int64_t framesWritten() const = 0;
};

class Library {
 public:
  virtual ~Library() = default;
  // None and the reason in `failure` for a missing file, one that is not a video or a damaged one.
  virtual std::unique_ptr<Decoder> open(const std::string& path, Failure& failure) = 0;
  // Writes to `path` itself (the caller picks a temporary name and moves the file into place);
  // the settings are checked by the caller.
  virtual std::unique_ptr<Encoder> create(const std::string& path, const Mp4WriterSettings& settings,
                                          Failure& failure) = 0;
};

}  // namespace mp4
}  // namespace services

// The module's one exported symbol: its library, or null when `version` is not its own.
#define LUMORA_MP4_ENTRY "lumora_mp4_library"
extern "C" services::mp4::Library* lumora_mp4_library(int version);
