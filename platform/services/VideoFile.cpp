/*
 * Stores a video as bytes and reads it back. encode writes the magic, a length-prefixed JSON
 * header of the stream parameters and frame times, then one length-prefixed PNG per frame. decode
 * walks the same layout with a cursor that readLength advances, and rejects the whole file on any
 * short or bad piece. read and write wrap these around the file system. scaledToMaxWidth redraws
 * every picture at a smaller size, and frameAt picks the picture due at a time. filePathFromURL
 * and fileURL convert between paths and percent-escaped file URLs.
 */
#include "platform/services/VideoFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

#include <nlohmann/json.hpp>

#include "platform/base/FileSystem.h"
#include "platform/gfx/BitmapContext.h"

namespace services {

namespace {

constexpr char kMagic[] = "LUMVID1\n";
constexpr size_t kMagicSize = 8;
// Larger headers or pictures are not something this phone ever writes; refusing them keeps a
// corrupt length from asking for gigabytes.
constexpr uint32_t kMaxChunk = 64u * 1024 * 1024;

// Writes the length big-endian, most significant byte first: 300 becomes the bytes 0, 0, 1, 44.
void appendLength(std::string& out, uint32_t length) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((length >> shift) & 0xFF));
}

// Reads a length at `at` and moves `at` past its 4 bytes. It gives none when fewer than 4 bytes
// remain, when the length is over kMaxChunk, or when fewer bytes than the length remain, so a
// caller can slice that many bytes without checking again. `at` is moved even when the length is
// then refused.
std::optional<uint32_t> readLength(const std::string& bytes, size_t& at) {
  if (bytes.size() - at < 4) return std::nullopt;
  uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length = (length << 8) | uint8_t(bytes[at + i]);
  at += 4;
  if (length > kMaxChunk || bytes.size() - at < length) return std::nullopt;
  return length;
}

// Gives the value of one hex digit in either case, and -1 for any other character, which
// filePathFromURL treats as a malformed escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Walks the frames in order and keeps the last one whose time is not after `seconds`. With frames
// at 0, 1 and 2, a time of 1.5 gives the one at 1, exactly 1 also gives the one at 1, and -1 stays
// on the first. This relies on the frames being sorted by time.
gfx::ImagePtr VideoFile::frameAt(double seconds) const {
  if (frames.empty()) return nullptr;
  gfx::ImagePtr shown = frames.front().image;
  for (const auto& frame : frames) {
    if (frame.time > seconds) break;
    shown = frame.image;
  }
  return shown;
}

VideoFile VideoFile::scaledToMaxWidth(int maxWidth) const {
  VideoFile scaled = *this;
  // A non-positive maxWidth, or a video already within it, returns the copy unchanged.
  if (maxWidth <= 0 || width <= maxWidth) return scaled;
  const double factor = double(maxWidth) / width;
  scaled.width = maxWidth;
  // The height scales by the same factor, rounded and at least 1: 1280×720 into 480 wide gives a
  // factor of 0.375 and a height of 270.
  scaled.height = std::max(1, int(std::lround(height * factor)));
  for (auto& frame : scaled.frames) {
    if (!frame.image) continue;
    // Each picture is scaled from its own pixel size, not the video's, so a picture of another
    // size keeps its proportion to the video. No side drops below one pixel.
    const gfx::Size size{std::max(1.0, std::round(frame.image->pixelWidth() * factor)),
                         std::max(1.0, std::round(frame.image->pixelHeight() * factor))};
    gfx::BitmapContext context(size, 1, false);
    // The picture is drawn at scale 1 so that its pixels, not its points, fill the new size.
    context.drawImage(frame.image->withScale(1, frame.image->orientation()), {0, 0, size.width, size.height});
    frame.image = context.makeImage();
  }
  return scaled;
}

std::string VideoFile::encode() const {
  nlohmann::json header = {
      {"duration", duration},       {"width", width},
      {"height", height},           {"frameRate", frameRate},
      {"container", container},     {"videoCodec", videoCodec},
      {"videoBitRate", videoBitRate}, {"audioCodec", audioCodec},
      {"audioChannels", audioChannels}, {"audioBitRate", audioBitRate},
      {"audioSampleRate", audioSampleRate}, {"optimizedForNetworkUse", optimizedForNetworkUse},
  };
  // Frame times go into the header in frame order, and the pictures follow in the same order, so
  // the nth time belongs to the nth picture.
  nlohmann::json times = nlohmann::json::array();
  for (const auto& frame : frames) times.push_back(frame.time);
  header["frames"] = times;
  const std::string text = header.dump();

  std::string out(kMagic, kMagicSize);
  appendLength(out, uint32_t(text.size()));
  out += text;
  for (const auto& frame : frames) {
    // A frame without an image is written as a zero length followed by no bytes.
    const auto png = frame.image ? frame.image->pngData() : std::vector<uint8_t>{};
    appendLength(out, uint32_t(png.size()));
    out.append(reinterpret_cast<const char*>(png.data()), png.size());
  }
  return out;
}

std::optional<VideoFile> VideoFile::decode(const std::string& bytes) {
  if (bytes.size() < kMagicSize || bytes.compare(0, kMagicSize, kMagic) != 0) return std::nullopt;
  size_t at = kMagicSize;
  const auto headerLength = readLength(bytes, at);
  if (!headerLength) return std::nullopt;
  // Parsed without exceptions: malformed JSON yields a discarded value, which the is_object check
  // below rejects.
  const auto header = nlohmann::json::parse(bytes.begin() + long(at), bytes.begin() + long(at + *headerLength),
                                            nullptr, false);
  at += *headerLength;
  if (!header.is_object() || !header.contains("frames") || !header["frames"].is_array()) return std::nullopt;

  VideoFile video;
  try {
    video.duration = header.value("duration", 0.0);
    video.width = header.value("width", 0);
    video.height = header.value("height", 0);
    video.frameRate = header.value("frameRate", 30.0);
    video.container = header.value("container", std::string("mp4"));
    video.videoCodec = header.value("videoCodec", std::string("h264"));
    video.videoBitRate = header.value("videoBitRate", int64_t(0));
    video.audioCodec = header.value("audioCodec", std::string());
    video.audioChannels = header.value("audioChannels", 0);
    video.audioBitRate = header.value("audioBitRate", int64_t(0));
    video.audioSampleRate = header.value("audioSampleRate", 0.0);
    video.optimizedForNetworkUse = header.value("optimizedForNetworkUse", false);
    // The header's frame times decide how many pictures are read; any bytes left after the last
    // picture are ignored.
    for (const auto& time : header["frames"]) {
      const auto length = readLength(bytes, at);
      if (!length || !time.is_number()) return std::nullopt;
      auto image = gfx::Image::decode(
          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()) + at, *length));
      at += *length;
      if (!image) return std::nullopt;
      video.frames.push_back({time.get<double>(), std::move(image)});
    }
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;  // a field of the wrong kind
  }
  // A negative, infinite or NaN duration makes the whole file unreadable, even when every frame
  // decoded.
  if (!std::isfinite(video.duration) || video.duration < 0) return std::nullopt;
  return video;
}

std::optional<VideoFile> VideoFile::read(const std::filesystem::path& path) {
  const auto bytes = base::FileSystem::readBytes(path);
  if (!bytes) return std::nullopt;
  return decode(*bytes);
}

bool VideoFile::write(const std::filesystem::path& path) const {
  return base::FileSystem::writeAtomically(path, encode());
}

std::optional<std::filesystem::path> filePathFromURL(const std::string& url) {
  std::string text = url;
  constexpr std::string_view kScheme = "file://";
  if (text.rfind(kScheme, 0) == 0) {
    text = text.substr(kScheme.size());
    std::string unescaped;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '%') {
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        unescaped.push_back(char(hi * 16 + lo));
        i += 2;
      } else {
        unescaped.push_back(text[i]);
      }
    }
    text = unescaped;
  }
  if (text.empty() || text.front() != '/') return std::nullopt;
  return std::filesystem::path(text);
}

std::string fileURL(const std::filesystem::path& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : path.string()) {
    // Letters, digits, "/" and "-._~" are kept. Every other byte, including each byte of a
    // multi-byte character, becomes %XX in uppercase hex, so a space becomes %20.
    if (std::isalnum(c) || std::string_view("/-._~").find(char(c)) != std::string_view::npos) {
      out.push_back(char(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace services
