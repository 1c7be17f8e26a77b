// Mapping and storing one page of a news channel: 20 rows of server JSON mapped into value models
// through their key table, then written to the object store the way a channel list does it (one
// write transaction; each row looked up by "newsID" to keep its read mark, then added-or-updated).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/store/VQRealmManager.h"
#include "features/information/VQNewsCellRealm.h"
#include "platform/base/Device.h"
#include "platform/base/ModelMapping.h"
#include "platform/db/ObjectStore.h"

namespace {

// A news row as the server sends it, with the key table of the channel lists.
struct NewsRow {
  std::optional<std::string> newsID, cover, title, date, origin, url, checkStatus, branch, branchColor;
  bool isTop = false;
  int64_t numberOfComments = 0;
  int64_t type = 0;

  static const base::KeyTable<NewsRow>& keyTable() {
    static const base::KeyTable<NewsRow> table{
        {"id", &NewsRow::newsID},          {"img", &NewsRow::cover},
        {"title", &NewsRow::title},        {"date", &NewsRow::date},
        {"origin", &NewsRow::origin},      {"outurl", &NewsRow::url},
        {"stick", &NewsRow::isTop},        {"comments_count", &NewsRow::numberOfComments},
        {"type", &NewsRow::type},          {"pass", &NewsRow::checkStatus},
        {"type_name", &NewsRow::branch},   {"type_color", &NewsRow::branchColor},
    };
    return table;
  }
};

std::string pageJSON(int firstID) {
  base::Value data = base::Value::array();
  for (int i = 0; i < 20; ++i) {
    data.push_back({
        {"id", std::to_string(firstID + i)},
        {"img", "http://files.example/upload/cover/" + std::to_string(firstID + i) + ".jpg"},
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

VQNewsCellRealm record(const NewsRow& row) {
  VQNewsCellRealm r;
  r.newsID = row.newsID;
  r.cover = row.cover;
  r.title = row.title;
  r.date = row.date;
  r.origin = row.origin;
  r.url = row.url;
  r.isTop = row.isTop;
  r.numberOfComments = row.numberOfComments;
  r.checkStatus = row.checkStatus;
  r.type = row.type;
  r.branch = row.branch;
  r.branchColor = row.branchColor;
  return r;
}

void storePage(db::ObjectStore& store, const std::vector<NewsRow>& rows) {
  store.transactionWithBlock([&] {
    for (const NewsRow& row : rows) {
      VQNewsCellRealm r = record(row);
      auto stored = store.objects<VQNewsCellRealm>(db::Query::equal("newsID", r.newsID));
      if (!stored.empty()) r.isRead = stored.front().isRead || r.isRead;
      store.addOrUpdate(r);
    }
  });
}

// A device folder of its own, removed at exit.
struct BenchDevice {
  std::filesystem::path folder;
  BenchDevice() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    base::Device::setRoot(folder);
    VQNewsCellRealm::registerSchema();
    VQRealmManager::realmUpdate();
  }
  ~BenchDevice() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

BenchDevice& device() {
  static BenchDevice instance;
  return instance;
}

void BM_MapNewsPage(benchmark::State& state) {
  const base::Value reply = base::Value::parse(pageJSON(1000));
  for (auto _ : state) {
    auto rows = base::modelsFromArray<NewsRow>(reply["data"]);
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_MapNewsPage);

void BM_ParseAndMapNewsPage(benchmark::State& state) {
  const std::string body = pageJSON(1000);
  for (auto _ : state) {
    auto rows = base::modelsFromArray<NewsRow>(base::Value::parse(body)["data"]);
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * 20);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_ParseAndMapNewsPage);

// The same page stored again and again: every row is an update of a stored one, as on a refresh.
void BM_StoreNewsPageRefresh(benchmark::State& state) {
  device();
  auto store = db::ObjectStore::defaultStore();
  const auto rows = base::modelsFromArray<NewsRow>(base::Value::parse(pageJSON(1000))["data"]);
  storePage(*store, rows);
  for (auto _ : state) storePage(*store, rows);
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_StoreNewsPageRefresh);

// A new page each time: every row is an insert (the file grows as when paging down).
void BM_StoreNewsPageNewRows(benchmark::State& state) {
  device();
  auto store = db::ObjectStore::defaultStore();
  int firstID = 100000;
  for (auto _ : state) {
    state.PauseTiming();
    const auto rows = base::modelsFromArray<NewsRow>(base::Value::parse(pageJSON(firstID))["data"]);
    firstID += 20;
    state.ResumeTiming();
    storePage(*store, rows);
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_StoreNewsPageNewRows);

// The whole road from the reply's text to the committed page.
void BM_ParseMapAndStoreNewsPage(benchmark::State& state) {
  device();
  auto store = db::ObjectStore::defaultStore();
  const std::string body = pageJSON(1000);
  for (auto _ : state) storePage(*store, base::modelsFromArray<NewsRow>(base::Value::parse(body)["data"]));
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_ParseMapAndStoreNewsPage);

// For comparison: the same 20 rows with one commit each, what a list would pay without the one
// transaction per page.
void BM_StoreNewsPageOneCommitPerRow(benchmark::State& state) {
  device();
  auto store = db::ObjectStore::defaultStore();
  const auto rows = base::modelsFromArray<NewsRow>(base::Value::parse(pageJSON(1000))["data"]);
  for (auto _ : state) {
    for (const NewsRow& row : rows) storePage(*store, {row});
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_StoreNewsPageOneCommitPerRow);

}  // namespace

BENCHMARK_MAIN();
