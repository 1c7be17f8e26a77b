// The friend circle's recent messages with a long history, on the main thread: what the user waits
// for, and the longest single turn of the main loop it takes (a turn over 100 ms is a visible stall).
//
// - BM_OpenMessageHistory/N: N messages of the signed-in user stored, the screen opened, the poll
//   answering nothing new: the stored history read, ordered and shown (the rows on screen laid out).
// - BM_StoreMessagePoll/N: the screen opened, the poll answering N new messages: all of them stored
//   in one commit and shown in the server's order. The messages are removed again between runs.
//
// Each iteration runs from the push of the screen (a turn of its own, as the tap that opens it) until
// the app is at rest; the counters give the longest and the busiest turn of the iteration that had
// the longest one, and which turn it was.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworkConst.h"
#include "core/store/VQRealmManager.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleMessageRealmModel.h"
#include "features/interaction/VQFriendCircleRecentMessageViewController.h"
#include "platform/base/Bundle.h"
#include "platform/base/Device.h"
#include "platform/base/RunLoop.h"
#include "platform/base/RunLoopTurns.h"
#include "platform/base/Value.h"
#include "platform/db/ObjectStore.h"
#include "platform/gfx/Image.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/KeyWindow.h"

namespace {

using Screen = VQFriendCircleRecentMessageViewController;
using Record = VQFriendCircleMessageRealmModel;

constexpr const char* kUser = "me";
const std::string kPoll = std::string(VQNetworkConst::kAPIPath) + "/Moments/PollComment";

testing_support::TestServer* server = nullptr;
std::shared_ptr<ui::NavigationController> navigation;

// Comments as members write them: mostly a line, every fifth one running over two lines and more,
// some with emoticons; every third post has a picture.
base::Value message(int n) {
  static const std::vector<std::string> texts = {
      "说得好", "学习了，支部下周组织一次集中学习，大家提前准备好发言材料[微笑]",
      "赞[哈哈][高兴]", "同意楼上的意见", "这个问题我们支部也遇到过，后来是通过每月一次的主题党日活动，把理论学习和志愿服务结合起来解决的，效果不错，可以参考。"};
  const std::string id = std::to_string(n);
  return {{"mid", "p" + std::to_string(n / 3)},
          {"uid", std::to_string(20000 + n % 50)},
          {"cmt_id", id},
          {"cmt_content", texts[size_t(n) % texts.size()]},
          {"cmt_time", std::to_string(1767600000 + n * 37)},
          {"favicon", ""},
          {"uname", "党员" + std::to_string(n % 50)},
          {"img", n % 3 == 0 ? "" : server->url() + "/upload/" + id + ".png"},
          {"content", "帖子" + std::to_string(n / 3) + "：本周学习心得"}};
}

base::Value messages(int count) {
  base::Value data = base::Value::array();
  for (int n = 1; n <= count; ++n) data.push_back(message(n));
  return data;
}

void answerPoll(const base::Value& data) {
  server->reply(kPoll, testing_support::Reply::json({{"code", 200}, {"data", data}}));
}

bool clearStored() {
  return !db::ObjectStore::writeDefault([](db::ObjectStore& store) { Record::deleteHistory(store, kUser); });
}

// N messages of the signed-in user, and no others.
bool storeHistory(int count) {
  if (!clearStored()) return false;
  auto received = base::modelsFromArray<VQFriendCircleMessageTableViewCellModel>(messages(count));
  return !db::ObjectStore::writeDefault([&](db::ObjectStore& store) { Record::storeReceived(store, received, kUser); });
}

struct Iteration {
  double longestMs = 0, busiestMs = 0;
  std::string longestTurn;
};

double milliseconds(std::chrono::nanoseconds span) { return std::chrono::duration<double, std::milli>(span).count(); }

// Opens the screen and waits until the app is at rest; answers its turns, or nothing when the rows
// shown are not `rows`.
std::optional<Iteration> openScreen(size_t rows) {
  base::resetMainThreadTurns();
  std::shared_ptr<Screen> screen;
  {
    base::TimedTurn tap("open the recent messages");
    screen = ui::Storyboard::instantiateAs<Screen>(Screen::kStoryboard, Screen::kIdentifier);
    navigation->pushViewController(screen, false);
  }
  const bool settled = testing::Driver::settle();
  const auto& turns = base::mainThreadTurns();
  Iteration result;
  if (!turns.longest.empty()) {
    result.longestMs = milliseconds(turns.longest.front().duration);
    result.longestTurn = turns.longest.front().handler.empty() ? turns.longest.front().origin : turns.longest.front().handler;
  }
  if (!turns.busiest.empty()) result.busiestMs = milliseconds(turns.busiest.front().cpuTime);
  const bool shown = settled && screen && screen->tableView()->numberOfRowsInSection(0) == rows;
  navigation->popViewController(false);
  testing::Driver::settle();
  if (!shown) return std::nullopt;
  return result;
}

void report(benchmark::State& state, const Iteration& worst, size_t rows) {
  state.counters["rows"] = double(rows);
  state.counters["longest_turn_ms"] = worst.longestMs;
  state.counters["busiest_turn_cpu_ms"] = worst.busiestMs;
  state.SetLabel("longest: " + worst.longestTurn);
}

void BM_OpenMessageHistory(benchmark::State& state) {
  const int count = int(state.range(0));
  if (!storeHistory(count)) return state.SkipWithError("the history could not be stored");
  answerPoll(base::Value::array());
  Iteration worst;
  for (auto _ : state) {
    auto turns = openScreen(size_t(count));
    if (!turns) return state.SkipWithError("the history was not shown whole");
    if (turns->longestMs > worst.longestMs) worst = *turns;
  }
  report(state, worst, size_t(count));
  clearStored();
}
BENCHMARK(BM_OpenMessageHistory)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreMessagePoll(benchmark::State& state) {
  const int count = int(state.range(0));
  if (!clearStored()) return state.SkipWithError("the store could not be cleared");
  answerPoll(messages(count));
  Iteration worst;
  for (auto _ : state) {
    auto turns = openScreen(size_t(count) + 1);  // the messages, then "查看更多消息"
    state.PauseTiming();
    const size_t stored = db::ObjectStore::defaultStore()->count<Record>(db::Query::equal("user_identifier", kUser));
    const bool cleared = clearStored();
    state.ResumeTiming();
    if (!turns || stored != size_t(count) || !cleared) return state.SkipWithError("the poll was not stored and shown whole");
    if (turns->longestMs > worst.longestMs) worst = *turns;
  }
  report(state, worst, size_t(count));
}
BENCHMARK(BM_StoreMessagePoll)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The history's read alone: the user's records from the store, newest first.
void BM_ReadMessageHistory(benchmark::State& state) {
  const int count = int(state.range(0));
  if (!storeHistory(count)) return state.SkipWithError("the history could not be stored");
  for (auto _ : state) {
    std::vector<Record> records;
    auto failure = db::ObjectStore::writeDefault([&](db::ObjectStore& store) { records = Record::history(store, kUser); });
    if (failure || records.size() != size_t(count)) return state.SkipWithError("the history was not read whole");
    benchmark::DoNotOptimize(records);
  }
}
BENCHMARK(BM_ReadMessageHistory)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its floor: the same rows read from the same file with raw SQLite on a connection of its own, each
// into ten texts, and put in the same order.
void BM_ReadMessageHistoryFloor(benchmark::State& state) {
  const int count = int(state.range(0));
  if (!storeHistory(count)) return state.SkipWithError("the history could not be stored");
  sqlite3* database = nullptr;
  sqlite3_open_v2(db::Configuration::defaultPath().c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(database,
                     "SELECT mid, uid, cmt_id, cmt_content, cmt_time, favicon, uname, img, content, user_identifier"
                     " FROM VQFriendCircleMessageRealmModel WHERE user_identifier = ? ORDER BY _rowid_",
                     -1, &select, nullptr);
  using Row = std::array<std::optional<std::string>, 10>;
  const auto number = [](const std::optional<std::string>& text) -> int64_t {
    int64_t value = 0;
    if (!text) return 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && end == text->data() + text->size() ? value : 0;
  };
  for (auto _ : state) {
    std::vector<Row> rows;
    sqlite3_bind_text(select, 1, kUser, -1, SQLITE_STATIC);
    while (sqlite3_step(select) == SQLITE_ROW) {
      Row& row = rows.emplace_back();
      for (int c = 0; c < 10; ++c) {
        if (sqlite3_column_type(select, c) == SQLITE_NULL) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, c));
        row[size_t(c)].emplace(text, size_t(sqlite3_column_bytes(select, c)));
      }
    }
    sqlite3_reset(select);
    std::vector<std::tuple<int64_t, int64_t, size_t>> keys;  // time, id, place read
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keys.emplace_back(number(rows[i][4]), number(rows[i][2]), i);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
      if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) > std::get<0>(b);
      if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) > std::get<1>(b);
      return std::get<2>(a) < std::get<2>(b);
    });
    std::vector<Row> newestFirst;
    newestFirst.reserve(rows.size());
    for (const auto& key : keys) newestFirst.push_back(std::move(rows[std::get<2>(key)]));
    if (newestFirst.size() != size_t(count)) return state.SkipWithError("the floor did not read the history whole");
    benchmark::DoNotOptimize(newestFirst);
  }
  sqlite3_finalize(select);
  sqlite3_close(database);
  clearStored();
}
BENCHMARK(BM_ReadMessageHistoryFloor)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

std::filesystem::path makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

}  // namespace

int main(int argc, char** argv) {
  const auto device = makeFolder();
  base::Device::setRoot(device);
  base::Bundle::main().setResourcesPath(std::filesystem::path(LUMORA_SOURCE_DIR) / "resources");
  base::RunLoop::main().adoptCurrentThread();
  registerInteractionModule();
  VQRealmManager::realmUpdate();
  VQUserModel user;
  user.userID = kUser;
  user.userName = "我";
  VQUserHelper::sharedInstance().setCurrentUser(user);
  VQUserHelper::sharedInstance().setToken("tok");
  testing_support::TestServer local(0, 2);
  local.setRecording(false);
  server = &local;
  VQNetworkConst::setBaseURLs(local.url() + VQNetworkConst::kAPIPath, local.url());
  // The posts' pictures, as small as a thumbnail.
  const auto picture = gfx::Image::filled(120, 120, gfx::Color::rgb255(200, 40, 40))->pngData();
  local.onPrefix("/upload/", [png = std::string(picture.begin(), picture.end())](const testing_support::RecordedRequest&) {
    return testing_support::Reply::text(png, "image/png");
  });
  navigation = ui::NavigationController::withRoot(std::make_shared<ui::ViewController>());
  auto window = showInKeyWindow(navigation);
  testing::Driver::settle();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  navigation.reset();
  window.reset();
  std::error_code ec;
  std::filesystem::remove_all(device, ec);
  return 0;
}
