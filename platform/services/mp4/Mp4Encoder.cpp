// Writing: H.264 pictures and, when asked, a silent AAC track into an MP4 or MOV container.
#include <algorithm>
#include <cmath>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/services/mp4/Mp4Internal.h"

namespace services::mp4 {

namespace {

// Prefixes every message with the write side's wording.
Failure writeFailure(int64_t code, const std::string& what, int status = 0) {
  return libraryFailure(Side::Write, code, what, status);
}

// open() builds the container, the video encoder and an optional audio encoder, then writes the
// header. append() converts RGBA to YUV420P, encodes one frame and tops up the silent audio.
// finish() flushes both encoders, writes the trailer and closes the file. fail() keeps only the
// first failure.
class FfmpegEncoder final : public Encoder {
 public:
  Mp4WriterSettings settings;
  std::string path;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* silence = nullptr;
  AVPacket* packet = nullptr;
  // frames is both the count of encoded pictures and the next video pts in 1/frameRate units;
  // samplesSent is the next audio pts in samples.
  int64_t frames = 0;
  int64_t samplesSent = 0;
  bool headerWritten = false;
  bool finished = false;
  std::optional<Failure> error;

  ~FfmpegEncoder() override {
    // A file whose header was written still gets its trailer when finish() was never called;
    // without a header, no trailer is attempted.
    if (format && headerWritten && !finished) av_write_trailer(format);
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    sws_freeContext(scaler);
    av_frame_free(&picture);
    av_frame_free(&silence);
    av_packet_free(&packet);
  }

  int64_t framesWritten() const override { return frames; }

  bool append(int width, int height, const uint8_t* rgba) override {
    // After a failure or finish(), every append is refused.
    if (error || finished) return false;
    if (width <= 0 || height <= 0 || !rgba) return fail(writeFailure(kEncode, "空白的画面"));
    // Input of any size is scaled to the encoder's size.
    scaler = sws_getCachedContext(scaler, width, height, AV_PIX_FMT_RGBA, video->width, video->height,
                                  AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) return fail(writeFailure(kEncode, "不能缩放画面"));
    // The encoder may still reference the previous frame's buffers, so writing into them needs a
    // writable copy.
    if (av_frame_make_writable(picture) < 0) return fail(writeFailure(kEncode, "内存不足"));
    const uint8_t* source[] = {rgba};
    const int stride[] = {width * 4};
    sws_scale(scaler, source, stride, 0, height, picture->data, picture->linesize);
    // pts is the frame index; in time base 1/frameRate, frame 30 at 30 fps falls at 1 s.
    picture->pts = frames;
    if (!encode(video, videoStream, picture)) return false;
    ++frames;
    // After each picture, silence catches up to the video's length so far.
    return writeSilence(false);
  }

  std::optional<Failure> finish() override {
    if (finished) return error;
    // A file with no pictures counts as a failure.
    if (!error && frames == 0) fail(writeFailure(kEncode, "没有画面"));
    // A null frame flushes the packets the video encoder still holds.
    if (!error) encode(video, videoStream, nullptr);
    // The audio encoder is flushed only after the last silence went in; writeSilence returns true
    // when there is no audio.
    if (!error && writeSilence(true) && audio) encode(audio, audioStream, nullptr);
    if (!error) {
      const int status = av_write_trailer(format);
      if (status < 0) fail(writeFailure(kWrite, "写入失败", status));
    }
    // The file is closed even after a failure; only the trailer is skipped then.
    if (format->pb) {
      const int status = avio_closep(&format->pb);
      if (status < 0) fail(writeFailure(kWrite, "写入失败", status));
    }
    finished = true;  // nothing more to end, whatever happened
    return error;
  }

  // Returns false so that callers can write `return fail(...)`.
  bool fail(Failure f) {
    if (!error) error = std::move(f);
    return false;
  }

  // Sends a frame (none: the end of the stream) and writes what the encoder hands back.
  bool encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    int status = avcodec_send_frame(codec, frame);
    if (status < 0) return fail(writeFailure(kEncode, "编码失败", status));
    while (true) {
      status = avcodec_receive_packet(codec, packet);
      // EAGAIN means the encoder wants more input; EOF means a flush has completed.
      if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return true;
      if (status < 0) return fail(writeFailure(kEncode, "编码失败", status));
      // Every picture lasts one frame; without it the last one would have no time on screen.
      if (codec == video) packet->duration = 1;
      // The muxer may change the stream's time base when writing the header, so packet times are
      // converted from the codec's.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      status = av_interleaved_write_frame(format, packet);
      if (status < 0) return fail(writeFailure(kWrite, "写入失败", status));
    }
  }

  // Silence up to the end of the pictures written so far (all of it at the end of the file).
  bool writeSilence(bool toTheEnd) {
    if (!audio) return true;
    // E.g. 45 frames at 30 fps and 44100 Hz gives 66150 samples wanted.
    const int64_t wanted = int64_t(std::llround(double(frames) * audio->sample_rate / settings.frameRate));
    while (samplesSent < wanted) {
      const int64_t left = wanted - samplesSent;
      // Midway only full chunks go out. With 1024-sample frames, 64 chunks (65536 samples) are
      // sent and 614 wait for more pictures; at the end those 614 go out as a short last chunk.
      if (left < silence->nb_samples && !toTheEnd) break;
      if (av_frame_make_writable(silence) < 0) return fail(writeFailure(kEncode, "编码失败"));
      const int count = int(std::min<int64_t>(left, audio->frame_size));
      AVFrame* chunk = silence;
      chunk->nb_samples = count;
      for (int c = 0; c < audio->ch_layout.nb_channels; ++c) {
        // Planar float format: one plane per channel, each zeroed for a full frame_size.
        std::fill_n(reinterpret_cast<float*>(chunk->data[c]), audio->frame_size, 0.0f);
      }
      // The pts counts samples, matching the time base of 1/sampleRate.
      chunk->pts = samplesSent;
      if (!encode(audio, audioStream, chunk)) return false;
      // Restores the full size for the next chunk and for the check above.
      chunk->nb_samples = audio->frame_size;
      samplesSent += count;
    }
    return true;
  }

  bool openVideo() {
    // Prefers libx264 by name, else any H.264 encoder.
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!codec) return fail(writeFailure(kNoEncoder, "没有 H.264 编码器"));
    video = avcodec_alloc_context3(codec);
    video->width = settings.width;
    video->height = settings.height;
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    // av_d2q turns e.g. 29.97 into 2997/100, and the time base is its inverse, so each pts step is
    // one frame.
    video->framerate = av_d2q(settings.frameRate, 100000);
    video->time_base = av_inv_q(video->framerate);
    // A key frame every second keeps seeking short.
    video->gop_size = std::max(1, int(std::lround(settings.frameRate)));
    // Without B-frames, packets leave in showing order.
    video->max_b_frames = 0;
    video->thread_count = 1;
    if (settings.videoBitRate > 0) {
      video->bit_rate = settings.videoBitRate;
      video->rc_max_rate = settings.videoBitRate;
      // A quarter second of buffer: even a clip of a second or two stays close to the rate asked for.
      video->rc_buffer_size = int(std::min<int64_t>(settings.videoBitRate / 4, INT32_MAX));
    }
    if (std::string_view(codec->name) == "libx264") {
      av_opt_set(video->priv_data, "preset", "veryfast", 0);
      av_opt_set(video->priv_data, "tune", "zerolatency", 0);
    }
    // Containers that want codec headers in their own header get them from the encoder instead of
    // inline in the stream.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int status = avcodec_open2(video, codec, nullptr);
    if (status < 0) return fail(writeFailure(kNoEncoder, "不能打开 H.264 编码器", status));
    videoStream = avformat_new_stream(format, nullptr);
    avcodec_parameters_from_context(videoStream->codecpar, video);
    // Only a request; the muxer may replace it in avformat_write_header, which is why encode()
    // rescales.
    videoStream->time_base = video->time_base;
    videoStream->avg_frame_rate = video->framerate;

    picture = av_frame_alloc();
    picture->format = video->pix_fmt;
    picture->width = video->width;
    picture->height = video->height;
    if (av_frame_get_buffer(picture, 0) < 0) return fail(writeFailure(kEncode, "内存不足"));
    return true;
  }

  bool openAudio() {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) return fail(writeFailure(kNoEncoder, "没有 AAC 编码器"));
    audio = avcodec_alloc_context3(codec);
    audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio->sample_rate = settings.audioSampleRate;
    // Default layout for the channel count; e.g. 2 gives stereo.
    av_channel_layout_default(&audio->ch_layout, settings.audioChannels);
    audio->bit_rate = settings.audioBitRate;
    audio->time_base = {1, settings.audioSampleRate};
    audio->thread_count = 1;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int status = avcodec_open2(audio, codec, nullptr);
    if (status < 0) return fail(writeFailure(kNoEncoder, "不能打开 AAC 编码器", status));
    audioStream = avformat_new_stream(format, nullptr);
    avcodec_parameters_from_context(audioStream->codecpar, audio);
    audioStream->time_base = audio->time_base;

    silence = av_frame_alloc();
    silence->format = audio->sample_fmt;
    silence->sample_rate = audio->sample_rate;
    av_channel_layout_copy(&silence->ch_layout, &audio->ch_layout);
    // An encoder that reports no frame size gets 1024-sample frames.
    silence->nb_samples = audio->frame_size > 0 ? audio->frame_size : 1024;
    if (av_frame_get_buffer(silence, 0) < 0) return fail(writeFailure(kEncode, "内存不足"));
    return true;
  }

  bool open() {
    // The container name picks the muxer, e.g. "mp4" or "mov".
    int status = avformat_alloc_output_context2(&format, nullptr, settings.container.c_str(), path.c_str());
    if (status < 0 || !format) return fail(writeFailure(kWrite, "不能建立 MP4 文件", status));
    if (!openVideo()) return false;
    // Audio is only added when channels are above 0.
    if (settings.audioChannels > 0 && !openAudio()) return false;
    packet = av_packet_alloc();
    // The file is created only after the encoders have opened, so a missing encoder leaves no file
    // behind.
    status = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (status < 0) return fail(writeFailure(kWrite, "不能建立文件", status));
    AVDictionary* options = nullptr;
    // Faststart moves the index ahead of the data when the trailer is written.
    if (settings.fastStart) av_dict_set(&options, "movflags", "+faststart", 0);
    status = avformat_write_header(format, &options);
    av_dict_free(&options);
    if (status < 0) return fail(writeFailure(kWrite, "不能写入文件头", status));
    // Tells the destructor that a trailer is owed.
    headerWritten = true;
    return true;
  }
};

}  // namespace

std::unique_ptr<Encoder> createEncoder(const std::string& path, const Mp4WriterSettings& settings, Failure& failure) {
  auto encoder = std::make_unique<FfmpegEncoder>();
  encoder->settings = settings;
  encoder->path = path;
  // On failure the encoder's own reason is reported, else a generic write failure; the destructor
  // releases whatever open() had built.
  if (!encoder->open() || encoder->error) {
    failure = encoder->error.value_or(writeFailure(kWrite, "不能建立文件"));
    return nullptr;
  }
  return encoder;
}

}  // namespace services::mp4
