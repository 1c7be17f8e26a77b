/*
 * Tests how a page of news rows reaches the store in one transaction. storePage, a local helper,
 * writes a page and keeps stored read marks; VQNewsCellRealm::storeReceived does the same for the
 * lists. committedRows counts rows through a separate read-only SQLite connection, so a test can
 * see what is committed while a write is still open. SetUp registers the schema, runs realmUpdate
 * and takes the default store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/store/VQRealmManager.h"
#include "features/information/VQNewsCellRealm.h"
#include "platform/db/ObjectStore.h"
#include "platform/db/StoreError.h"

namespace {

// row(n) has newsID 1000 + n and n comments, type 1 for odd n and 2 for even n, and only row(0) is
// on top; row(4) is "1004" with 4 comments and type 2.
VQNewsCellRealm row(int n) {
  VQNewsCellRealm record;
  record.newsID = std::to_string(1000 + n);
  record.title = "新闻 " + std::to_string(n);
  record.date = "2026-01-05";
  record.numberOfComments = n;
  record.type = n % 2 ? 1 : 2;
  record.isTop = n == 0;
  record.branch = "";
  record.branchColor = "";
  return record;
}

// What another reader of the file sees: only committed rows.
int64_t committedRows() {
  sqlite3* reader = nullptr;
  // A second connection sees only what has been committed, not the store's open transaction.
  EXPECT_EQ(sqlite3_open_v2(db::Configuration::defaultPath().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(reader, "SELECT count(*) FROM \"VQNewsCellRealm\"", -1, &count, nullptr), SQLITE_OK);
  // Returns -1 if the count query yields no row.
  int64_t rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
  sqlite3_finalize(count);
  sqlite3_close(reader);
  return rows;
}

// A channel list storing one page: the stored read mark is kept, everything else is the server's.
void storePage(db::ObjectStore& store, std::vector<VQNewsCellRealm>& page, const std::function<void(int)>& afterRow) {
  // All rows go in one transaction; afterRow runs after each write so a test can look or throw
  // mid-page.
  store.transactionWithBlock([&] {
    for (size_t i = 0; i < page.size(); ++i) {
      auto stored = store.objects<VQNewsCellRealm>(db::Query::equal("newsID", page[i].newsID));
      // A row read in either the store or the page stays read, and every other field comes from
      // the page.
      if (!stored.empty()) page[i].isRead = stored.front().isRead || page[i].isRead;
      store.addOrUpdate(page[i]);
      afterRow(static_cast<int>(i));
    }
  });
}

class NewsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VQNewsCellRealm::registerSchema();
    VQRealmManager::realmUpdate();
    store = db::ObjectStore::defaultStore();
  }
  std::shared_ptr<db::ObjectStore> store;
};

}  // namespace

TEST_F(NewsPageTest, APageOfTwentyRowsIsStoredInOneCommitKeepingReadMarks) {
  VQNewsCellRealm read = row(4);
  read.isRead = true;
  read.numberOfComments = 99;
  // One row is committed before the page: read, with 99 comments.
  store->transactionWithBlock([&] { store->add(read); });

  std::vector<VQNewsCellRealm> page;
  for (int n = 0; n < 20; ++n) page.push_back(row(n));
  std::vector<int64_t> seenDuringWrite;
  storePage(*store, page, [&](int i) {
    // Looks at the file halfway through the page and after its last row, both before the commit.
    if (i == 9 || i == 19) seenDuringWrite.push_back(committedRows());
  });

  EXPECT_EQ(seenDuringWrite, (std::vector<int64_t>{1, 1}));  // nothing reaches the file before the end
  EXPECT_EQ(committedRows(), 20);
  auto stored = store->objects<VQNewsCellRealm>();
  ASSERT_EQ(stored.size(), 20u);
  auto four = *store->objectForPrimaryKey<VQNewsCellRealm>("1004");
  EXPECT_TRUE(four.isRead);
  EXPECT_EQ(four.numberOfComments, 4);  // the server's count replaces the stored one
  // A row without a stored twin is stored exactly as sent.
  EXPECT_EQ(*store->objectForPrimaryKey<VQNewsCellRealm>("1013"), page[13]);
}

TEST_F(NewsPageTest, APageThatFailsHalfWayStoresNothing) {
  std::vector<VQNewsCellRealm> page;
  for (int n = 0; n < 20; ++n) page.push_back(row(n));
  EXPECT_THROW(storePage(*store, page,
                         [](int i) {
                           // Throwing inside the transaction rolls back the 15 rows already
                           // written.
                           if (i == 15) throw std::runtime_error("list closed");
                         }),
               std::runtime_error);
  // The exception leaves storePage, and nothing of the page remains in the store or the file.
  EXPECT_EQ(store->count<VQNewsCellRealm>(), 0u);
  EXPECT_EQ(committedRows(), 0);
}

// The lists' own road: rows stored through storeReceived take their stored read marks.
TEST_F(NewsPageTest, ReceivedRowsKeepStoredReadMarksAndNewRowsStartUnread) {
  std::vector<VQNewsCellRealm> first{row(1), row(2)};
  // Both rows are new, so they are stored unread.
  store->transactionWithBlock([&] { VQNewsCellRealm::storeReceived(*store, first); });
  VQNewsCellRealm tapped = row(2);
  tapped.isRead = true;
  store->transactionWithBlock([&] { store->addOrUpdate(tapped); });

  // The server's order differs from the stored one and row 2 has a new title.
  std::vector<VQNewsCellRealm> refreshed{row(3), row(2), row(1)};
  refreshed[1].title = "改过的标题";
  store->transactionWithBlock([&] { VQNewsCellRealm::storeReceived(*store, refreshed); });

  // storeReceived writes the stored read mark back into the vector it was given.
  EXPECT_FALSE(refreshed[0].isRead);
  EXPECT_TRUE(refreshed[1].isRead);
  EXPECT_FALSE(refreshed[2].isRead);
  // The stored row takes the new title and keeps its read mark.
  EXPECT_EQ(*store->objectForPrimaryKey<VQNewsCellRealm>("1002"), refreshed[1]);
  EXPECT_FALSE(store->objectForPrimaryKey<VQNewsCellRealm>("1003")->isRead);
  // Rows stay in the order they were first stored.
  std::vector<std::string> order;
  for (const auto& stored : store->objects<VQNewsCellRealm>()) order.push_back(*stored.newsID);
  EXPECT_EQ(order, (std::vector<std::string>{"1001", "1002", "1003"}));
}

// A row the file refuses (here a rule another program left in the file) fails the whole page: the
// rows before it are not stored either and the stored ones keep their values.
TEST_F(NewsPageTest, ARowTheFileRefusesLeavesThePageUnstored) {
  VQNewsCellRealm read = row(4);
  read.isRead = true;
  store->transactionWithBlock([&] { store->add(read); });
  {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db::Configuration::defaultPath().c_str(), &other), SQLITE_OK);
    // The trigger aborts only the insert of newsID 1015, the sixteenth row of the page.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE INSERT ON \"VQNewsCellRealm\" WHEN NEW.newsID = '1015' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
  }
  std::vector<VQNewsCellRealm> page;
  for (int n = 0; n < 20; ++n) page.push_back(row(n));
  // A changed title on the pre-stored row shows whether the failed page overwrote it.
  page[4].title = "新的标题";

  // write reports the failure as a value instead of throwing.
  const auto failure = store->write([&] { VQNewsCellRealm::storeReceived(*store, page); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->domain, db::kStoreErrorDomain);
  // Only the row committed before the page is left.
  EXPECT_EQ(committedRows(), 1);
  EXPECT_EQ(*store->objectForPrimaryKey<VQNewsCellRealm>("1004"), read);
}
