#include "platform/services/Mp4Writer.h"

#include <cmath>
#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/base/FileSystem.h"
#include "platform/services/Mp4Quiet.h"

namespace services {

namespace {

base::Error failure(int64_t code, const std::string& what, int av = 0) {
  std::string message = "无法写入视频：" + what;
  if (av < 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(av, text, sizeof text);
    message += " (" + std::string(text) + ")";
  }
  return base::Error(Mp4Writer::kErrorDomain, code, message);
}

}  // namespace

struct Mp4Writer::Impl {
  Mp4WriterSettings settings;
  std::filesystem::path path;
  std::filesystem::path partial;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* silence = nullptr;
  AVPacket* packet = nullptr;
  int64_t frames = 0;
  int64_t samplesSent = 0;
  bool headerWritten = false;
  bool finished = false;
  std::optional<base::Error> error;

  ~Impl() {
    if (format && headerWritten && !finished) av_write_trailer(format);
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    sws_freeContext(scaler);
    av_frame_free(&picture);
    av_frame_free(&silence);
    av_packet_free(&packet);
    if (!finished && !partial.empty()) base::FileSystem::remove(partial);
  }

  bool fail(base::Error e) {
    if (!error) error = std::move(e);
    return false;
  }

  // Sends a frame (none: the end of the stream) and writes what the encoder hands back.
  bool encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    int status = avcodec_send_frame(codec, frame);
    if (status < 0) return fail(failure(kErrorEncode, "编码失败", status));
    while (true) {
      status = avcodec_receive_packet(codec, packet);
      if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return true;
      if (status < 0) return fail(failure(kErrorEncode, "编码失败", status));
      // Every picture lasts one frame; without it the last one would have no time on screen.
      if (codec == video) packet->duration = 1;
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      status = av_interleaved_write_frame(format, packet);
      if (status < 0) return fail(failure(kErrorWrite, "写入失败", status));
    }
  }

  // Silence up to the end of the pictures written so far (all of it at the end of the file).
  bool writeSilence(bool toTheEnd) {
    if (!audio) return true;
    const int64_t wanted = int64_t(std::llround(double(frames) * audio->sample_rate / settings.frameRate));
    while (samplesSent < wanted) {
      const int64_t left = wanted - samplesSent;
      if (left < silence->nb_samples && !toTheEnd) break;
      if (av_frame_make_writable(silence) < 0) return fail(failure(kErrorEncode, "编码失败"));
      const int count = int(std::min<int64_t>(left, audio->frame_size));
      AVFrame* chunk = silence;
      chunk->nb_samples = count;
      for (int c = 0; c < audio->ch_layout.nb_channels; ++c) {
        std::fill_n(reinterpret_cast<float*>(chunk->data[c]), audio->frame_size, 0.0f);
      }
      chunk->pts = samplesSent;
      if (!encode(audio, audioStream, chunk)) return false;
      chunk->nb_samples = audio->frame_size;
      samplesSent += count;
    }
    return true;
  }

  bool openVideo() {
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!codec) return fail(failure(kErrorNoEncoder, "没有 H.264 编码器"));
    video = avcodec_alloc_context3(codec);
    video->width = settings.width;
    video->height = settings.height;
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    video->framerate = av_d2q(settings.frameRate, 100000);
    video->time_base = av_inv_q(video->framerate);
    // A key frame every second keeps seeking short.
    video->gop_size = std::max(1, int(std::lround(settings.frameRate)));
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
    if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int status = avcodec_open2(video, codec, nullptr);
    if (status < 0) return fail(failure(kErrorNoEncoder, "不能打开 H.264 编码器", status));
    videoStream = avformat_new_stream(format, nullptr);
    avcodec_parameters_from_context(videoStream->codecpar, video);
    videoStream->time_base = video->time_base;
    videoStream->avg_frame_rate = video->framerate;

    picture = av_frame_alloc();
    picture->format = video->pix_fmt;
    picture->width = video->width;
    picture->height = video->height;
    if (av_frame_get_buffer(picture, 0) < 0) return fail(failure(kErrorEncode, "内存不足"));
    return true;
  }

  bool openAudio() {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) return fail(failure(kErrorNoEncoder, "没有 AAC 编码器"));
    audio = avcodec_alloc_context3(codec);
    audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio->sample_rate = settings.audioSampleRate;
    av_channel_layout_default(&audio->ch_layout, settings.audioChannels);
    audio->bit_rate = settings.audioBitRate;
    audio->time_base = {1, settings.audioSampleRate};
    audio->thread_count = 1;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int status = avcodec_open2(audio, codec, nullptr);
    if (status < 0) return fail(failure(kErrorNoEncoder, "不能打开 AAC 编码器", status));
    audioStream = avformat_new_stream(format, nullptr);
    avcodec_parameters_from_context(audioStream->codecpar, audio);
    audioStream->time_base = audio->time_base;

    silence = av_frame_alloc();
    silence->format = audio->sample_fmt;
    silence->sample_rate = audio->sample_rate;
    av_channel_layout_copy(&silence->ch_layout, &audio->ch_layout);
    silence->nb_samples = audio->frame_size > 0 ? audio->frame_size : 1024;
    if (av_frame_get_buffer(silence, 0) < 0) return fail(failure(kErrorEncode, "内存不足"));
    return true;
  }

  bool open() {
    partial = path.parent_path() / ("." + path.filename().string() + ".writing");
    if (!base::FileSystem::createDirectories(path.parent_path())) {
      return fail(failure(kErrorWrite, "不能建立文件夹"));
    }
    base::FileSystem::remove(partial);
    int status = avformat_alloc_output_context2(&format, nullptr, settings.container.c_str(), partial.c_str());
    if (status < 0 || !format) return fail(failure(kErrorWrite, "不能建立 MP4 文件", status));
    if (!openVideo()) return false;
    if (settings.audioChannels > 0 && !openAudio()) return false;
    packet = av_packet_alloc();
    status = avio_open(&format->pb, partial.c_str(), AVIO_FLAG_WRITE);
    if (status < 0) return fail(failure(kErrorWrite, "不能建立文件", status));
    AVDictionary* options = nullptr;
    if (settings.fastStart) av_dict_set(&options, "movflags", "+faststart", 0);
    status = avformat_write_header(format, &options);
    av_dict_free(&options);
    if (status < 0) return fail(failure(kErrorWrite, "不能写入文件头", status));
    headerWritten = true;
    return true;
  }
};

Mp4Writer::Mp4Writer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Mp4Writer::~Mp4Writer() = default;

std::unique_ptr<Mp4Writer> Mp4Writer::open(const std::filesystem::path& path, const Mp4WriterSettings& settings,
                                           std::optional<base::Error>* error) {
  quietMediaLibraries();
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  impl->settings.width &= ~1;
  impl->settings.height &= ~1;
  impl->path = path;
  const auto& s = impl->settings;
  const bool sensible = s.width >= 2 && s.height >= 2 && s.width <= 8192 && s.height <= 8192 &&
                        std::isfinite(s.frameRate) && s.frameRate > 0 && s.frameRate <= 240 && s.videoBitRate >= 0 &&
                        s.audioChannels >= 0 && s.audioChannels <= 2 &&
                        (s.audioChannels == 0 || (s.audioSampleRate >= 8000 && s.audioSampleRate <= 96000 &&
                                                  s.audioBitRate > 0)) &&
                        (s.container == "mp4" || s.container == "mov");
  if (!sensible) impl->fail(failure(kErrorBadSettings, "视频参数无效"));
  if (impl->error || !impl->open() || impl->error) {
    if (error) *error = impl->error;
    return nullptr;
  }
  if (error) error->reset();
  return std::unique_ptr<Mp4Writer>(new Mp4Writer(std::move(impl)));
}

bool Mp4Writer::append(const gfx::Image& image) {
  auto& d = *impl_;
  if (d.error || d.finished) return false;
  if (image.pixelWidth() <= 0 || image.pixelHeight() <= 0) return d.fail(failure(kErrorEncode, "空白的画面"));
  d.scaler = sws_getCachedContext(d.scaler, image.pixelWidth(), image.pixelHeight(), AV_PIX_FMT_RGBA, d.video->width,
                                  d.video->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!d.scaler) return d.fail(failure(kErrorEncode, "不能缩放画面"));
  if (av_frame_make_writable(d.picture) < 0) return d.fail(failure(kErrorEncode, "内存不足"));
  const uint8_t* source[] = {image.rgba().data()};
  const int stride[] = {image.pixelWidth() * 4};
  sws_scale(d.scaler, source, stride, 0, image.pixelHeight(), d.picture->data, d.picture->linesize);
  d.picture->pts = d.frames;
  if (!d.encode(d.video, d.videoStream, d.picture)) return false;
  ++d.frames;
  return d.writeSilence(false);
}

std::optional<base::Error> Mp4Writer::finish() {
  auto& d = *impl_;
  if (d.finished) return d.error;
  if (!d.error && d.frames == 0) d.fail(failure(kErrorEncode, "没有画面"));
  if (!d.error) d.encode(d.video, d.videoStream, nullptr);
  if (!d.error && d.writeSilence(true) && d.audio) d.encode(d.audio, d.audioStream, nullptr);
  if (!d.error) {
    const int status = av_write_trailer(d.format);
    if (status < 0) d.fail(failure(kErrorWrite, "写入失败", status));
  }
  if (d.format->pb) {
    const int status = avio_closep(&d.format->pb);
    if (status < 0) d.fail(failure(kErrorWrite, "写入失败", status));
  }
  if (!d.error && !base::FileSystem::move(d.partial, d.path)) d.fail(failure(kErrorWrite, "不能放入目标位置"));
  d.finished = !d.error;
  if (d.error) {
    base::FileSystem::remove(d.partial);
    d.headerWritten = false;  // nothing more to end
    d.finished = true;
  }
  return d.error;
}

const Mp4WriterSettings& Mp4Writer::settings() const { return impl_->settings; }
int64_t Mp4Writer::framesWritten() const { return impl_->frames; }

}  // namespace services
