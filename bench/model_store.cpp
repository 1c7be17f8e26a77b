// Storing a page of a news channel, through the list's own code beside its raw floor in the same run.
//
// - BM_NewsListStore/N: the road of the channel list's reply handler from the reply's text to the
//   committed page: JSON parse, mapping into VQNewsCellModel, VQNewsCellRealm records, and the
//   default store's write with VQNewsCellRealm::storeReceived (one transaction, one add-or-update per
//   row keeping the read mark).
// - BM_RawFloor/N: the least that work can cost: the same JSON parse, then raw SQLite in the same
//   file layout and settings (WAL, synchronous=NORMAL), one prepared UPSERT per row that keeps and
//   answers the read mark, in one transaction.
// - BM_NewsListReply: the list screen itself answering a 20-row refresh: reply text parsed, rows
//   stored, table reloaded and laid out (the visible cells configured).
//
// Every store case writes the same rows again (a refresh: all updates), into a fresh device folder.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/net/VQNetworkConst.h"
#include "core/store/VQRealmManager.h"
#include "features/information/InformationScreens.h"
#include "features/shared/VQNewsCellModel.h"
#include "features/information/VQNewsCellRealm.h"
#include "features/information/VQNewsListViewController.h"
#include "platform/base/Device.h"
#include "platform/base/ModelMapping.h"
#include "platform/base/RunLoop.h"
#include "platform/db/ObjectStore.h"
#include "platform/gfx/Image.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/KeyWindow.h"

namespace {

// The list's server, one for the program: the client's request channel keeps the address it was made
// with, and Google Benchmark runs a case's function more than once.
testing_support::TestServer* server = nullptr;

std::string replyJSON(int rows, int firstID = 1000, const std::string& files = "http://files.example") {
  base::Value data = base::Value::array();
  for (int i = 0; i < rows; ++i) {
    data.push_back({
        {"id", std::to_string(firstID + i)},
        {"img", files + "/upload/cover/" + std::to_string(firstID + i) + ".png"},
        {"title", "学习贯彻全会精神 第" + std::to_string(i + 1) + "期专题报道"},
        {"date", "2026-01-05"},
        {"origin", "机关党委"},
        {"outurl", ""},
        {"stick", i == 0 ? "1" : "0"},
        {"comments_count", std::to_string(i * 3)},
        {"type", i % 2 ? 1 : 2},
        {"pass", "1"},
        {"type_name", i % 3 ? "" : "第一党支部"},
        {"type_color", "d81e06"},
    });
  }
  return base::Value{{"code", 200}, {"msg", "成功"}, {"data", data}}.dump();
}

std::filesystem::path makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// The channel list's reply handler up to its store, as it runs there.
void storeReply(const std::string& body) {
  const base::Value reply = base::Value::parse(body);
  std::vector<VQNewsCellRealm> page;
  if (const base::Value* data = base::member(reply, "data")) {
    for (const VQNewsCellModel& row : base::modelsFromArray<VQNewsCellModel>(*data)) {
      page.push_back(VQNewsCellRealm::withJSONModel(row));
    }
  }
  const auto failure =
      db::ObjectStore::writeDefault([&](db::ObjectStore& store) { VQNewsCellRealm::storeReceived(store, page); });
  if (failure) throw std::runtime_error(failure->localizedDescription());
  benchmark::DoNotOptimize(page);
}

void BM_NewsListStore(benchmark::State& state) {
  const std::string body = replyJSON(static_cast<int>(state.range(0)));
  storeReply(body);
  for (auto _ : state) storeReply(body);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NewsListStore)->Arg(20)->Arg(200)->Arg(2000);

// Raw SQLite in the store's file layout.
class RawStore {
 public:
  explicit RawStore(const std::filesystem::path& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("CREATE TABLE IF NOT EXISTS news (newsID TEXT UNIQUE, cover TEXT, title TEXT, date TEXT, origin TEXT,"
         " url TEXT, isRead INTEGER NOT NULL, isTop INTEGER NOT NULL, numberOfComments INTEGER NOT NULL,"
         " checkStatus TEXT, type INTEGER NOT NULL, branch TEXT, branchColor TEXT)");
    const char* sql =
        "INSERT INTO news (newsID, cover, title, date, origin, url, isRead, isTop, numberOfComments, checkStatus,"
        " type, branch, branchColor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(newsID) DO UPDATE SET"
        " cover = excluded.cover, title = excluded.title, date = excluded.date, origin = excluded.origin,"
        " url = excluded.url, isTop = excluded.isTop, numberOfComments = excluded.numberOfComments,"
        " checkStatus = excluded.checkStatus, type = excluded.type, branch = excluded.branch,"
        " branchColor = excluded.branchColor RETURNING isRead";
    sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  }
  ~RawStore() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }

  void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

  // Parse, then one UPSERT per row in one transaction; answers the read marks.
  int storeReply(const std::string& body) {
    const base::Value reply = base::Value::parse(body);
    int read = 0;
    exec("BEGIN IMMEDIATE");
    for (const base::Value& row : reply["data"]) {
      int column = 0;
      for (const char* key : {"id", "img", "title", "date", "origin", "outurl"}) bindText(++column, row, key);
      sqlite3_bind_int64(upsert_, ++column, 0);
      sqlite3_bind_int64(upsert_, ++column, base::boolValue(row, "stick") ? 1 : 0);
      sqlite3_bind_int64(upsert_, ++column, base::intValue(row, "comments_count"));
      bindText(++column, row, "pass");
      sqlite3_bind_int64(upsert_, ++column, base::intValue(row, "type"));
      bindText(++column, row, "type_name");
      bindText(++column, row, "type_color");
      if (sqlite3_step(upsert_) == SQLITE_ROW) read += sqlite3_column_int(upsert_, 0);
      sqlite3_reset(upsert_);
    }
    exec("COMMIT");
    return read;
  }

 private:
  void bindText(int column, const base::Value& row, const char* key) {
    const base::Value* value = base::member(row, key);
    if (value && value->is_string()) {
      const std::string& text = value->get_ref<const std::string&>();
      sqlite3_bind_text(upsert_, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(upsert_, column);
    }
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

void BM_RawFloor(benchmark::State& state) {
  const auto folder = makeFolder();
  {
    RawStore store(folder / "raw.sqlite");
    const std::string body = replyJSON(static_cast<int>(state.range(0)));
    store.storeReply(body);
    for (auto _ : state) benchmark::DoNotOptimize(store.storeReply(body));
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawFloor)->Arg(20)->Arg(200)->Arg(2000);

// The list on a phone screen, shown once (its first page and covers from the local server), then
// answering the same 20-row reply as a refresh again and again, the covers it asks for again shown
// from memory (the main queue runs between replies, as it does on the phone).
void BM_NewsListReply(benchmark::State& state) {
  const std::string body = replyJSON(20, 1000, server->url());
  server->reply(std::string(VQNetworkConst::kAPIPath) + "/News/List", testing_support::Reply::text(body, "application/json"));
  const auto cover = gfx::Image::filled(8, 6, gfx::Color::rgb255(200, 40, 40))->pngData();
  server->onPrefix("/upload/cover/", [png = std::string(cover.begin(), cover.end())](const testing_support::RecordedRequest&) {
    return testing_support::Reply::text(png, "image/png");
  });
  auto list = ui::Storyboard::instantiateAs<VQNewsListViewController>(VQNewsListViewController::kStoryboard,
                                                                     VQNewsListViewController::kIdentifier);
  list->model.ca = "News/List";
  list->model.type = "3";
  auto window = showInKeyWindow(std::static_pointer_cast<ui::ViewController>(list));
  testing::Driver::settle();
  testing::Driver::layout();
  if (list->listArray().size() != 20) state.SkipWithError("the first page did not load");
  ui::TableView& table = *list->tableView();
  const PagedFeed::Page firstPage;
  for (auto _ : state) {
    list->handleReply(firstPage, base::Value::parse(body));
    table.layoutIfNeeded();
    base::RunLoop::main().pump();
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_NewsListReply);

}  // namespace

int main(int argc, char** argv) {
  const auto device = makeFolder();
  base::Device::setRoot(device);
  base::RunLoop::main().adoptCurrentThread();
  VQNewsCellRealm::registerSchema();
  registerInformationScreens();
  VQRealmManager::realmUpdate();
  testing_support::TestServer local(0, 2);
  local.setRecording(false);
  server = &local;
  VQNetworkConst::setBaseURLs(local.url() + VQNetworkConst::kAPIPath, local.url());

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(device, ec);
  return 0;
}
