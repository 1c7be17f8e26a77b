// Reading: the streams a file holds and its pictures decoded to RGBA.
#include <algorithm>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/services/mp4/Mp4Internal.h"

namespace services::mp4 {

namespace {

// Prefixes every message with the read side's wording.
Failure readFailure(int64_t code, const std::string& what, int status = 0) {
  return libraryFailure(Side::Read, code, what, status);
}

// Whether the top-level "moov" box comes before "mdat": players can then start before the whole file
// has arrived.
bool indexComesFirst(const std::string& path) {
  // Walks the top-level boxes from the start of the file, at most 64 of them. Each header holds a
  // 4-byte big-endian size followed by a 4-byte type.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  for (int boxes = 0; boxes < 64; ++boxes) {
    unsigned char header[16];
    if (std::fread(header, 1, 8, file.get()) != 8) return false;
    uint64_t size = (uint64_t(header[0]) << 24) | (header[1] << 16) | (header[2] << 8) | header[3];
    const std::string type(reinterpret_cast<char*>(header) + 4, 4);
    if (type == "moov") return true;
    if (type == "mdat") return false;
    uint64_t headerSize = 8;
    // A size of 1 means a 64-bit size follows; e.g. bytes 00 00 00 01 then an 8-byte size, making
    // the header 16 bytes.
    if (size == 1) {
      if (std::fread(header + 8, 1, 8, file.get()) != 8) return false;
      size = 0;
      for (int i = 8; i < 16; ++i) size = (size << 8) | header[i];
      headerSize = 16;
    }
    // Skips the body of the box. A size smaller than its own header, including 0, ends the walk
    // with false.
    if (size < headerSize || std::fseek(file.get(), long(size - headerSize), SEEK_CUR) != 0) return false;
  }
  return false;
}

// Owns one demuxer and one video decoder, and the destructor frees them all. next() pulls a frame
// through decodeNext, stamps its time and converts it to RGBA. seek() repositions and clears the
// end flags.
class FfmpegDecoder final : public Decoder {
 public:
  AVFormatContext* format = nullptr;
  AVCodecContext* decoder = nullptr;
  AVStream* stream = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  Mp4Info information;
  // Set together with ended, so decoding stops at the first failure until a seek.
  std::optional<Failure> error;
  // draining: the file has ended and a null packet was sent, so the decoder is only giving back
  // frames it still holds. ended: no more frames until seek().
  bool draining = false;
  bool ended = false;

  ~FfmpegDecoder() override {
    avformat_close_input(&format);
    avcodec_free_context(&decoder);
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(scaler);
  }

  const Mp4Info& info() const override { return information; }
  const std::optional<Failure>& failure() const override { return error; }

  bool next(Picture& picture) override {
    if (!decodeNext()) return false;
    // The time is read before av_frame_unref, which clears the frame.
    picture.time = timeOf(frame);
    const bool converted = toRgba(frame, picture);
    av_frame_unref(frame);
    return converted;
  }

  void seek(double seconds) override {
    // Converts seconds to stream ticks; e.g. 2.0 s with time base 1/90000 gives 180000, plus
    // start_time, because stream timestamps count from there. Negative seconds clamp to 0.
    int64_t target = int64_t(std::max(0.0, seconds) / av_q2d(stream->time_base));
    if (stream->start_time != AV_NOPTS_VALUE) target += stream->start_time;
    // BACKWARD lands on the key frame at or before the target. The flush drops frames buffered
    // from before the seek, and the reset flags let decoding resume after an earlier end.
    av_seek_frame(format, stream->index, target, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(decoder);
    draining = ended = false;
  }

 private:
  // Prefers best_effort_timestamp over pts, and a frame with neither reads as 0. Subtracting
  // start_time makes times count from the stream's start; e.g. pts 3003 with time base 1/30000 and
  // start 0 gives 0.1001 s.
  double timeOf(const AVFrame* f) const {
    int64_t pts = f->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = f->pts;
    if (pts == AV_NOPTS_VALUE) return 0;
    if (stream->start_time != AV_NOPTS_VALUE) pts -= stream->start_time;
    return double(pts) * av_q2d(stream->time_base);
  }

  static constexpr size_t kScalerSlack = 256;

  bool toRgba(const AVFrame* f, Picture& picture) {
    // Reuses the scaler while the frame size and format stay the same. The output has the same
    // size, so only the pixel format changes.
    scaler = sws_getCachedContext(scaler, f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) return false;
    picture.width = f->width;
    picture.height = f->height;
    // The scaler's vector code may write past the last pixel of a row: room for that beyond the
    // picture, kept allocated when the size is trimmed back.
    const size_t bytes = size_t(f->width) * f->height * 4;
    // E.g. 1280×720 needs 3,686,400 bytes, so 3,686,656 are allocated before the trim.
    picture.rgba.assign(bytes + kScalerSlack, 0);
    uint8_t* target[] = {picture.rgba.data()};
    const int stride[] = {f->width * 4};
    sws_scale(scaler, f->data, f->linesize, 0, f->height, target, stride);
    picture.rgba.resize(bytes);
    return true;
  }

  // Decodes the next picture into `frame`; false at the end or at damage.
  bool decodeNext() {
    // Asks the decoder for a frame first. EAGAIN means it needs input, so a packet is read. At end
    // of file a null packet is sent once, and an EAGAIN while draining ends the stream.
    while (!ended) {
      int status = avcodec_receive_frame(decoder, frame);
      if (status == 0) return true;
      if (status == AVERROR_EOF) {
        ended = true;
        break;
      }
      if (status != AVERROR(EAGAIN)) {
        error = readFailure(kDecode, "画面已损坏", status);
        ended = true;
        break;
      }
      if (draining) {
        ended = true;
        break;
      }
      status = av_read_frame(format, packet);
      if (status == AVERROR_EOF) {
        draining = true;
        avcodec_send_packet(decoder, nullptr);
        continue;
      }
      if (status < 0) {
        error = readFailure(kDecode, "文件已损坏", status);
        ended = true;
        break;
      }
      // Packets of other streams, such as audio, are dropped; status then stays at av_read_frame's
      // non-negative value.
      if (packet->stream_index == stream->index) status = avcodec_send_packet(decoder, packet);
      av_packet_unref(packet);
      if (status < 0 && status != AVERROR(EAGAIN)) {
        error = readFailure(kDecode, "画面已损坏", status);
        ended = true;
      }
    }
    return false;
  }
};

}  // namespace

// Each refuse() stores the reason and returns null. The partly built decoder is freed by its
// destructor when d goes out of scope.
std::unique_ptr<Decoder> openDecoder(const std::string& path, Failure& failure) {
  auto d = std::make_unique<FfmpegDecoder>();
  auto refuse = [&](Failure f) -> std::unique_ptr<Decoder> {
    failure = std::move(f);
    return nullptr;
  };
  int status = avformat_open_input(&d->format, path.c_str(), nullptr, nullptr);
  if (status < 0) return refuse(readFailure(kUnreadable, "不是视频文件", status));
  status = avformat_find_stream_info(d->format, nullptr);
  if (status < 0) return refuse(readFailure(kUnreadable, "文件已损坏", status));
  const AVCodec* codec = nullptr;
  status = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (status < 0 || !codec) return refuse(readFailure(kNoVideo, "文件里没有画面", status));
  d->stream = d->format->streams[status];
  const AVCodecParameters* video = d->stream->codecpar;
  if (video->width <= 0 || video->height <= 0) return refuse(readFailure(kNoVideo, "画面大小无效"));

  d->decoder = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(d->decoder, video);
  d->decoder->thread_count = 1;
  status = avcodec_open2(d->decoder, codec, nullptr);
  if (status < 0) return refuse(readFailure(kUnreadable, "不能解码", status));
  d->packet = av_packet_alloc();
  d->frame = av_frame_alloc();

  Mp4Info& info = d->information;
  info.width = video->width;
  info.height = video->height;
  info.videoCodec = avcodec_get_name(video->codec_id);
  info.videoBitRate = video->bit_rate;
  info.frameCount = d->stream->nb_frames;
  // avg_frame_rate is used when known, else r_frame_rate; a zero denominator leaves frameRate at
  // 0.
  const AVRational rate = d->stream->avg_frame_rate.num ? d->stream->avg_frame_rate : d->stream->r_frame_rate;
  info.frameRate = rate.den ? av_q2d(rate) : 0;
  // Takes the stream duration in its time base, else the container's in AV_TIME_BASE units, else
  // leaves it at 0.
  if (d->stream->duration != AV_NOPTS_VALUE) {
    info.duration = double(d->stream->duration) * av_q2d(d->stream->time_base);
  } else if (d->format->duration != AV_NOPTS_VALUE) {
    info.duration = double(d->format->duration) / AV_TIME_BASE;
  }
  // The sound track is only described; this decoder never decodes audio.
  const int audio = av_find_best_stream(d->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (audio >= 0) {
    const AVCodecParameters* sound = d->format->streams[audio]->codecpar;
    info.audioCodec = avcodec_get_name(sound->codec_id);
    info.audioChannels = sound->ch_layout.nb_channels;
    info.audioSampleRate = sound->sample_rate;
    info.audioBitRate = sound->bit_rate;
  }
  // Read with a separate scan of the file's boxes.
  info.fastStart = indexComesFirst(path);
  return d;
}

}  // namespace services::mp4
