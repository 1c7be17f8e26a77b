// The whole program as a user meets it: the built `lumora` console run as a child process on a fresh
// device folder, driven by a script, against the demo server run as a process of its own (started
// before the client, so that neither its start nor its memory counts to the client's). Each
// repetition is one run of the program; the figures are counters, and the median of the repetitions
// is the one to read.
//
// - exec → first screen (the first turn of the main loop after the launch), beside exec → exit of
//   `lumora --help`, which loads the same libraries and does no launch;
// - peak RSS after login and all five tabs, beside that of `--help`;
// - the peak and the end RSS after ten and after sixty rounds of opening and closing a news detail,
//   the member view and the notice board; sixty ending above ten beyond a small margin fails;
// - the busiest main-thread turn of each road (the console's `turns`, in the main thread's CPU
//   time), with `wait`s between the steps so that each gesture is a turn of its own, as a touch is
//   on the phone;
// - exec → first screen with the demo server the console starts itself (what `make run` does),
//   beside the same `--help` floor;
// - every example script of the console (tools/lumora/scripts), run as its test runs it (the
//   console's own demo server): its busiest turns after the launch in CPU time with the handler
//   each ran, and its longest in wall time; a table of them is printed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr int kRepetitions = 5;

struct Run {
  int status = -1;
  std::string out;
  std::string err;
  SteadyClock::time_point started;
  std::chrono::nanoseconds wall{0};
  double peakRssMiB = 0;
};

std::string readFile(const fs::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A folder of its own for one run's script and output, removed afterwards.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "bench-program-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The environment of both programs: ours, with the bundle's resources from the source tree and no
// other LUMORA_ setting.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> env{"LUMORA_RESOURCES=" LUMORA_SOURCE_DIR "/resources"};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("LUMORA_", 0) != 0) env.emplace_back(*e);
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> list;
  for (auto& s : strings) list.push_back(s.data());
  list.push_back(nullptr);
  return list;
}

// The demo server as a process of its own on a free port, with its storage in the folder; stopped
// (SIGTERM, waited for) when this goes.
class DemoServerProcess {
 public:
  explicit DemoServerProcess(const fs::path& folder) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<std::string> args{LUMORA_DEMO_SERVER, "--port", "0", "--print-url", "--quiet", "--storage",
                                  (folder / "demo-storage").string()};
    auto env = childEnvironment();
    auto argv = pointers(args);
    auto envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const bool spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (!spawned) {
      pid_ = 0;
      close(out[0]);
      return;
    }
    // The server prints its address once it answers, then nothing more.
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') url_ += c;
    close(out[0]);
  }
  ~DemoServerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  DemoServerProcess(const DemoServerProcess&) = delete;
  DemoServerProcess& operator=(const DemoServerProcess&) = delete;

  // Empty when the server did not start.
  const std::string& url() const { return url_; }

 private:
  pid_t pid_ = 0;
  std::string url_;
};

// Runs the program with the arguments, its output into files; the peak RSS comes from the kernel's
// account of the child (wait4), so a run that prints no report still has one.
Run runProgram(const std::vector<std::string>& arguments, const fs::path& folder) {
  Run run;
  std::vector<std::string> args{LUMORA_PROGRAM};
  args.insert(args.end(), arguments.begin(), arguments.end());
  auto argv = pointers(args);
  auto env = childEnvironment();
  auto envp = pointers(env);

  const std::string outPath = (folder / "out.txt").string();
  const std::string errPath = (folder / "err.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // What a script writes by a relative name (a shot) goes into the run's folder.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

  pid_t pid = 0;
  run.started = SteadyClock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    run.err = "cannot start " + args[0];
    return run;
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.wall = SteadyClock::now() - run.started;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakRssMiB = usage.ru_maxrss / 1024.0;
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  return run;
}

// The script run with the demo server the console starts itself, as `make run` and the tests do.
Run runScriptWithBundledDemo(const std::string& script) {
  Scratch scratch;
  const fs::path file = scratch.path() / "road.lumora";
  std::ofstream(file) << script;
  return runProgram({"--fresh-device", "--report-on-exit", "--script", file.string()}, scratch.path());
}

Run runScript(const std::string& script) {
  Scratch scratch;
  const fs::path file = scratch.path() / "road.lumora";
  std::ofstream(file) << script;
  DemoServerProcess server(scratch.path());
  if (server.url().empty()) {
    Run run;
    run.err = "the demo server did not start";
    return run;
  }
  return runProgram({"--fresh-device", "--report-on-exit", "--api-base", server.url() + "/v3_1", "--file-base",
                     server.url(), "--script", file.string()},
                    scratch.path());
}

bool failed(benchmark::State& state, const Run& run) {
  if (run.status == 0) return false;
  state.SkipWithError(("the program ended with " + std::to_string(run.status) + ": " + run.err).c_str());
  return true;
}

double milliseconds(std::chrono::nanoseconds span) { return std::chrono::duration<double, std::milli>(span).count(); }

// The login road up to the fingerprint offer, each gesture a turn of its own.
const char* const kLaunch = "wait 4\nexpect 请输入用户名\n";
const char* const kLogin =
    "tap 请输入用户名\nwait 0.3\ntype demo\nwait 0.3\ntap 请输入密码\nwait 0.3\ntype demo1234\nwait 0.3\n"
    "tap 登录\nwait 0.3\nexpect 用户协议\nwait 0.3\ntap 同意\nwait 0.3\nexpect 使用TouchID登录\n";
const char* const kDecline = "tap 取消\nwait 2\nexpect 资讯\n";

// Exec → the first screen of a run that printed its exit report; false (the state told) without one.
bool countFirstScreen(benchmark::State& state, const Run& run) {
  if (failed(state, run)) return false;
  std::smatch at;
  static const std::regex kAt("report: first screen at ([0-9]+) ns on the steady clock");
  if (!std::regex_search(run.out, at, kAt)) {
    state.SkipWithError(("no first screen in the report: " + run.out).c_str());
    return false;
  }
  const SteadyClock::time_point shown{SteadyClock::duration{std::stoll(at[1])}};
  state.SetIterationTime(std::chrono::duration<double>(shown - run.started).count());
  state.counters["exec_to_first_screen_ms"] = milliseconds(shown - run.started);
  state.counters["peak_rss_MiB"] = run.peakRssMiB;
  return true;
}

void BM_ExecToFirstScreen(benchmark::State& state) {
  for (auto _ : state) {
    if (!countFirstScreen(state, runScript("quit\n"))) return;
  }
}
BENCHMARK(BM_ExecToFirstScreen)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The road a user takes with `make run`: the console starts its demo server and, without waiting
// for it to listen, the app.
void BM_ExecToFirstScreenBundledDemo(benchmark::State& state) {
  for (auto _ : state) {
    if (!countFirstScreen(state, runScriptWithBundledDemo("quit\n"))) return;
  }
}
BENCHMARK(BM_ExecToFirstScreenBundledDemo)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The floor: exec of the same program and its libraries, the options read, the usage printed, exit.
void BM_ExecHelpFloor(benchmark::State& state) {
  for (auto _ : state) {
    Scratch scratch;
    const Run run = runProgram({"--help"}, scratch.path());
    if (failed(state, run)) return;
    state.SetIterationTime(std::chrono::duration<double>(run.wall).count());
    state.counters["exec_to_exit_ms"] = milliseconds(run.wall);
    state.counters["peak_rss_MiB"] = run.peakRssMiB;
  }
}
BENCHMARK(BM_ExecHelpFloor)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The peak and the end of a run's memory, the end from its exit report; none without one.
struct Memory {
  double peakMiB = 0;
  double endMiB = 0;
  double endFilesMiB = 0;
  double endAnonymousMiB = 0;
};

std::optional<Memory> memoryOf(const Run& run) {
  static const std::regex kAtExit("report: RSS at exit ([0-9.]+) MiB: files ([0-9.]+) MiB, anonymous ([0-9.]+) MiB");
  std::smatch at;
  if (!std::regex_search(run.out, at, kAtExit)) return std::nullopt;
  return Memory{run.peakRssMiB, std::stod(at[1]), std::stod(at[2]), std::stod(at[3])};
}

void BM_PeakRssAfterLoginAndFiveTabs(benchmark::State& state) {
  std::string script = std::string(kLaunch) + kLogin + kDecline;
  for (int tab = 2; tab <= 5; ++tab) script += "tab " + std::to_string(tab) + "\nwait 1\n";
  script += "screen\nquit\n";
  for (auto _ : state) {
    const Run run = runScript(script);
    if (failed(state, run)) return;
    state.SetIterationTime(std::chrono::duration<double>(run.wall).count());
    state.counters["peak_rss_MiB"] = run.peakRssMiB;
    // What the memory is at the end: the pages of the program's and libraries' files, and the rest.
    if (const auto memory = memoryOf(run)) {
      state.counters["exit_files_MiB"] = memory->endFilesMiB;
      state.counters["exit_anonymous_MiB"] = memory->endAnonymousMiB;
    }
  }
}
BENCHMARK(BM_PeakRssAfterLoginAndFiveTabs)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Rounds of the screens a user opens again and again, each closed before the next: a news detail
// (its pictures and its page), the member view (the feed of pictures) and the notice board.
std::string roundsScript(int rounds) {
  std::string script = std::string(kLaunch) + kLogin + kDecline;
  const char* const kRound =
      "tab 1\ntap 示范新闻 5002\nexpect 会议纪要.txt\nwait 0.5\nback\n"
      "tab 2\ntap 党员视角\nexpect 支部开展主题党日活动\nwait 0.5\nback\n"
      "tab 4\ntap 通知公告\nexpect 收件箱\nwait 0.5\nback\n";
  for (int round = 0; round < rounds; ++round) script += kRound;
  return script + "quit\n";
}

// What sixty rounds may end above ten before it counts as growth: the pages one run touches more
// than another (a picture still on its way, a page of a library read once more).
constexpr double kGrowthMarginMiB = 1.0;

// Memory over long use: ten rounds and sixty, each a run of its own; sixty ending above ten by more
// than the margin is a leak, and fails.
void BM_MemoryOverRounds(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<Memory> after[2];
    const int rounds[2] = {10, 60};
    std::chrono::nanoseconds wall{0};
    for (int i = 0; i < 2; ++i) {
      const Run run = runScript(roundsScript(rounds[i]));
      if (failed(state, run)) return;
      wall += run.wall;
      after[i] = memoryOf(run);
      if (!after[i]) {
        state.SkipWithError(("no memory in the report: " + run.out).c_str());
        return;
      }
      const std::string prefix = "r" + std::to_string(rounds[i]) + "_";
      state.counters[prefix + "peak_MiB"] = after[i]->peakMiB;
      state.counters[prefix + "end_MiB"] = after[i]->endMiB;
      state.counters[prefix + "end_anonymous_MiB"] = after[i]->endAnonymousMiB;
    }
    state.SetIterationTime(std::chrono::duration<double>(wall).count());
    if (after[1]->endMiB > after[0]->endMiB + kGrowthMarginMiB) {
      state.SkipWithError(("memory grows: " + std::to_string(after[0]->endMiB) + " MiB at the end of ten rounds, " +
                           std::to_string(after[1]->endMiB) + " MiB at the end of sixty")
                              .c_str());
      return;
    }
  }
}
BENCHMARK(BM_MemoryOverRounds)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One turn of a `turns` report.
struct ReportedTurn {
  double cpuMs = 0;
  double wallMs = 0;
  std::string name;  // the handler it ran, else where it came from
};

// A `turns` report: its busiest turns in CPU time and its longest in wall time, each list greatest first.
struct TurnsReport {
  std::vector<ReportedTurn> busiest;
  std::vector<ReportedTurn> longest;
  double busiestCpuMs() const { return busiest.empty() ? 0 : busiest.front().cpuMs; }
};

// Every `turns` report in the console's output, in order.
std::vector<TurnsReport> turnsReports(const std::string& out) {
  static const std::regex kTurn(" +([0-9.]+) +([0-9.]+)  (.*)");
  std::vector<TurnsReport> reports;
  std::vector<ReportedTurn>* list = nullptr;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch turn;
    if (line.rfind("turns: ", 0) == 0 && line.find(" since the last reset") != std::string::npos) {
      reports.emplace_back();
      list = nullptr;
    } else if (!reports.empty() && line.rfind("busiest:", 0) == 0) {
      list = &reports.back().busiest;
    } else if (!reports.empty() && line.rfind("longest:", 0) == 0) {
      list = &reports.back().longest;
    } else if (list && std::regex_match(line, turn, kTurn)) {
      list->push_back({std::stod(turn[1]), std::stod(turn[2]), turn[3]});
    } else {
      list = nullptr;
    }
  }
  return reports;
}

// One road: its steps, then the busiest turn since the road began.
struct Road {
  std::string name;
  std::string steps;
};

std::vector<Road> roads() {
  std::vector<Road> list{
      {"launch", kLaunch},
      {"login", kLogin},
      {"decline_fingerprint", kDecline},
  };
  for (int tab = 2; tab <= 5; ++tab) list.push_back({"tab" + std::to_string(tab), "tab " + std::to_string(tab) + "\nwait 2\n"});
  list.push_back({"tab1", "tab 1\nwait 2\n"});
  list.push_back({"news_detail", "tap 示范新闻 5002\nwait 2\nexpect 会议纪要.txt\n"});
  return list;
}

void BM_BusiestTurnPerRoad(benchmark::State& state) {
  const auto list = roads();
  std::string script;
  for (const auto& road : list) script += road.steps + "turns\nturns reset\n";
  script += "quit\n";
  for (auto _ : state) {
    const Run run = runScript(script);
    if (failed(state, run)) return;
    const auto reports = turnsReports(run.out);
    if (reports.size() != list.size()) {
      state.SkipWithError(("expected a turns report per road in: " + run.out).c_str());
      return;
    }
    size_t worst = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      state.counters[list[i].name + "_ms"] = reports[i].busiestCpuMs();
      if (reports[i].busiestCpuMs() > reports[worst].busiestCpuMs()) worst = i;
    }
    state.SetIterationTime(reports[worst].busiestCpuMs() / 1000);
    state.SetLabel("busiest: " + list[worst].name + " at " +
                   (reports[worst].busiest.empty() ? std::string("-") : reports[worst].busiest.front().name));
  }
}
BENCHMARK(BM_BusiestTurnPerRoad)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The turn the program's launch (and a restart's) is timed as; a script's turns are read after it.
constexpr const char* kLaunchTurn = "the application's launch";
// The console's own turns: finding what a command names, and what the command does to the app
// without a touch (a tab chosen, a text typed). The touches it sends are turns of their own.
constexpr std::string_view kConsoleTurn = "console: ";
constexpr size_t kTurnsListed = 4;

// What one example script's run showed, for the table at the end.
struct ScriptTurns {
  std::string script;
  std::string failure;  // why there is no report (a script that means to fail ends with status 1)
  std::vector<ReportedTurn> busiest;  // after the launch, busiest first
  std::optional<ReportedTurn> longest;  // in wall time, after the launch
};

std::vector<ScriptTurns>& scriptTurns() {
  static std::vector<ScriptTurns> list;
  return list;
}

// The app's turns after its launch: neither a launch nor the console's own commands.
std::vector<ReportedTurn> appTurns(const std::vector<ReportedTurn>& turns) {
  std::vector<ReportedTurn> kept;
  for (const auto& turn : turns)
    if (turn.name != kLaunchTurn && !turn.name.starts_with(kConsoleTurn)) kept.push_back(turn);
  return kept;
}

// The script as its test runs it, with a `turns` report in place of its end.
void BM_ScriptTurns(benchmark::State& state, const fs::path& file) {
  std::string script;
  std::istringstream lines(readFile(file));
  for (std::string line; std::getline(lines, line);)
    if (line != "quit") script += line + "\n";
  script += "turns\nquit\n";
  ScriptTurns result{file.stem().string(), {}, {}, {}};
  for (auto _ : state) {
    const Run run = runScriptWithBundledDemo(script);
    const auto reports = turnsReports(run.out);
    if (run.status != 0 || reports.empty()) {
      result.failure = "ends with status " + std::to_string(run.status);
      state.SkipWithError((result.script + " " + result.failure + ": " + run.err).c_str());
      break;
    }
    result.busiest = appTurns(reports.back().busiest);
    const auto longest = appTurns(reports.back().longest);
    if (!longest.empty()) result.longest = longest.front();
    const double busiest = result.busiest.empty() ? 0 : result.busiest.front().cpuMs;
    state.SetIterationTime(busiest / 1000);
    state.counters["busiest_cpu_ms"] = busiest;
    state.counters["longest_wall_ms"] = result.longest ? result.longest->wallMs : 0;
    state.SetLabel(result.busiest.empty() ? std::string("-") : result.busiest.front().name);
  }
  scriptTurns().push_back(std::move(result));
}

void registerScriptTurns() {
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::directory_iterator(LUMORA_SOURCE_DIR "/tools/lumora/scripts"))
    if (entry.path().extension() == ".lumora") scripts.push_back(entry.path());
  std::sort(scripts.begin(), scripts.end());
  for (const auto& file : scripts)
    benchmark::RegisterBenchmark(("BM_ScriptTurns/" + file.stem().string()).c_str(), BM_ScriptTurns, file)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void printScriptTurns() {
  if (scriptTurns().empty()) return;
  std::printf("\nBusiest main-thread turns of the app after the launch, per script (CPU ms / wall ms, handler;\n"
              "the console's command turns and launches left out):\n");
  for (const auto& result : scriptTurns()) {
    std::printf("%s\n", result.script.c_str());
    if (!result.failure.empty()) std::printf("  (%s)\n", result.failure.c_str());
    for (size_t i = 0; i < result.busiest.size() && i < kTurnsListed; ++i) {
      const auto& turn = result.busiest[i];
      std::printf("  %8.3f %8.3f  %s\n", turn.cpuMs, turn.wallMs, turn.name.c_str());
    }
    if (result.longest)
      std::printf("  longest in wall time: %.3f ms (%.3f ms of CPU)  %s\n", result.longest->wallMs,
                  result.longest->cpuMs, result.longest->name.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerScriptTurns();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printScriptTurns();
  return 0;
}
