// What a launch pays before the first screen: starting the program (exec, loading and relocating
// its shared libraries, static initialisers, up to main() and an early exit) beside a program linked
// to only the libraries the client calls at start and one that loads nothing but the C library; and
// decoding the full-screen launch picture beside plain libpng.
//
// The client is the console program beside this one in the build tree (../tools/lumora), or the one
// LUMORA_PROGRAM names; it runs with --help, its cheapest way out of main().
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"

extern char** environ;

namespace {

std::filesystem::path clientProgram() {
  if (const char* given = std::getenv("LUMORA_PROGRAM")) return given;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "lumora";
}

// Starts the program with its output thrown away and waits for it; false when it did not run or
// did not exit with status 0. Adds the child's CPU time (user and system) to `childSeconds`: on a
// loaded machine the wall time mostly says how long the child waited for a core.
bool runToExit(const std::string& program, const std::vector<std::string>& arguments, double& childSeconds) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  childSeconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ExecClientToMain(benchmark::State& state) {
  const std::string program = clientProgram().string();
  if (!std::filesystem::exists(program)) {
    state.SkipWithError(("no client program at " + program + "; build the target lumora").c_str());
    return;
  }
  double childSeconds = 0;
  for (auto _ : state) {
    if (!runToExit(program, {"--help"}, childSeconds)) {
      state.SkipWithError("the client did not exit cleanly");
      return;
    }
  }
  state.counters["child_cpu_ms"] = benchmark::Counter(childSeconds * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ExecClientToMain)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor the system's libraries set: a program that calls nothing, linked to the libraries the
// client calls before its first screen (bench/floor); beside /bin/true, what loading them costs.
void BM_ExecStartLibrariesFloor(benchmark::State& state) {
  double childSeconds = 0;
  for (auto _ : state) {
    if (!runToExit(LUMORA_START_FLOOR, {}, childSeconds)) {
      state.SkipWithError("the start floor program did not run; build the target bench_start_floor");
      return;
    }
  }
  state.counters["child_cpu_ms"] = benchmark::Counter(childSeconds * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ExecStartLibrariesFloor)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor: a program that needs the C library only.
void BM_ExecTrivialProgram(benchmark::State& state) {
  double childSeconds = 0;
  for (auto _ : state) {
    if (!runToExit("/bin/true", {}, childSeconds)) {
      state.SkipWithError("/bin/true did not run");
      return;
    }
  }
  state.counters["child_cpu_ms"] = benchmark::Counter(childSeconds * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ExecTrivialProgram)->UseRealTime()->Unit(benchmark::kMillisecond);

std::filesystem::path launchPicture() {
  return std::filesystem::path(LUMORA_SOURCE_DIR) / "resources" / "images" / "DefaultLaunch4.7@2x.png";
}

// The client's decode of the launch picture, file to bitmap (750 × 1334).
void BM_DecodeLaunchPicture(benchmark::State& state) {
  const auto path = launchPicture();
  for (auto _ : state) {
    auto image = gfx::Image::fromFile(path, 2);
    if (!image) {
      state.SkipWithError("the launch picture did not decode");
      return;
    }
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_DecodeLaunchPicture)->Unit(benchmark::kMillisecond);

// The floor: the file read in one go and decoded by libpng into an uninitialised buffer.
void BM_DecodeLaunchPicturePlainLibpng(benchmark::State& state) {
  const auto path = launchPicture();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
      state.SkipWithError("libpng refused the launch picture");
      return;
    }
    image.format = PNG_FORMAT_RGBA;
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[PNG_IMAGE_SIZE(image)]);
    if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
      state.SkipWithError("libpng failed on the launch picture");
      return;
    }
    benchmark::DoNotOptimize(pixels.get());
  }
}
BENCHMARK(BM_DecodeLaunchPicturePlainLibpng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
