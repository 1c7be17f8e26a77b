// Decoding one second of 320 × 240 H.264 video (30 frames) to RGBA pictures: through Mp4Reader (the
// player's and the exporters' road, pictures handed out as gfx::Image) beside plain libavcodec on the
// same file (decode only, and decode plus the same colour conversion, without our image objects).
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/services/Mp4Reader.h"
#include "platform/services/Mp4Writer.h"

namespace {

// Builds the test clip on the first call and returns the same path afterwards: the function-local
// static runs its initialiser once, so every benchmark decodes one identical file and the encoding
// never falls inside a timed loop.
std::filesystem::path clip() {
  static const std::filesystem::path path = [] {
    // The process id in the name keeps two benchmark processes running at once from writing the
    // same temporary file.
    auto file = std::filesystem::temp_directory_path() / ("bench-video-" + std::to_string(::getpid()) + ".mp4");
    services::Mp4WriterSettings settings;
    settings.width = 320;
    settings.height = 240;
    settings.videoBitRate = 500000;
    auto writer = services::Mp4Writer::open(file, settings);
    // A moving gradient: every frame differs, as camera pictures do.
    for (int frame = 0; frame < 30; ++frame) {
      std::vector<uint8_t> rgba(320 * 240 * 4);
      for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
          uint8_t* p = &rgba[(size_t(y) * 320 + x) * 4];
          // Each channel is truncated to eight bits, so the gradient wraps around; the frame term
          // shifts it, e.g. at x = 10 red is 10, 14, 18 on frames 0, 1, 2.
          p[0] = uint8_t(x + frame * 4);
          p[1] = uint8_t(y * 2 - frame * 3);
          p[2] = uint8_t((x ^ y) + frame);
          p[3] = 255;
        }
      }
      writer->append(*gfx::Image::make(320, 240, std::move(rgba)));
    }
    writer->finish();
    return file;
  }();
  return path;
}

void BM_Mp4ReaderOneSecond(benchmark::State& state) {
  const auto file = clip();
  // The reader is opened inside the loop, so the time includes opening and parsing the file as
  // well as decoding, as in the plain floor below.
  for (auto _ : state) {
    auto reader = services::Mp4Reader::open(file);
    int frames = 0;
    while (auto picture = reader->nextFrame()) {
      benchmark::DoNotOptimize(picture);
      ++frames;
    }
    // A short or long read marks the run as failed rather than reporting a time for a different
    // amount of work.
    if (frames != 30) state.SkipWithError("wrong frame count");
  }
}
BENCHMARK(BM_Mp4ReaderOneSecond)->Unit(benchmark::kMillisecond);

// The floor: libavformat + libavcodec straight, optionally with the RGBA conversion.
void plainDecode(benchmark::State& state, bool convert) {
  const auto file = clip();
  std::vector<uint8_t> rgba(320 * 240 * 4);
  for (auto _ : state) {
    AVFormatContext* format = nullptr;
    avformat_open_input(&format, file.c_str(), nullptr, nullptr);
    avformat_find_stream_info(format, nullptr);
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, format->streams[index]->codecpar);
    decoder->thread_count = 1;
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    int frames = 0;
    // Pulls every frame the decoder has ready; receive_frame returns nonzero once it needs another
    // packet or is fully drained, which ends the loop.
    auto drain = [&] {
      while (avcodec_receive_frame(decoder, frame) == 0) {
        if (convert) {
          // The cached context is created on the first frame and reused while the size and pixel
          // format stay the same.
          scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                        frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
          // Every frame converts into the same buffer, overwriting the previous picture.
          uint8_t* target[] = {rgba.data()};
          const int stride[] = {frame->width * 4};
          sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, target, stride);
        }
        ++frames;
      }
    };
    while (av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == index) avcodec_send_packet(decoder, packet);
      av_packet_unref(packet);
      drain();
    }
    // A null packet puts the decoder into draining mode; the last drain collects the frames it
    // still held back, without which the count would fall short of 30.
    avcodec_send_packet(decoder, nullptr);
    drain();
    benchmark::DoNotOptimize(rgba.data());
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    if (frames != 30) state.SkipWithError("wrong frame count");
  }
}

void BM_PlainDecodeOneSecond(benchmark::State& state) { plainDecode(state, false); }
void BM_PlainDecodeAndConvertOneSecond(benchmark::State& state) { plainDecode(state, true); }
BENCHMARK(BM_PlainDecodeOneSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDecodeAndConvertOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

// A hand-written main so the temporary clip is deleted after all benchmarks have run; calling
// clip() here creates it first if no benchmark did.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove(clip());
  return 0;
}
