/*
 * Tests ObjectStore through the Note and LogLine classes from StoreFixture: adding, overwriting by
 * primary key, typed equality queries, sorting, deleting, transactions, reopening, and refused
 * names and files. Each TEST_F opens the fixture configuration, and the tests expect that store to
 * start with no objects. codeOf runs an action and returns the StoreErrorCode it throws, checking
 * the error's domain on the way. ids reduces a result list to primary keys in the order they came
 * back. The last tests build schemas and files directly and do not use the fixture.
 */
#include "platform/db/ObjectStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "platform/db/StoreError.h"
#include "tests/platform/db/StoreFixture.h"

using db::Query;
using db::SortDescriptor;
using db::StoreErrorCode;
using db_test::LogLine;
using db_test::Note;
using db_test::note;

namespace {

// Returns the code of the StoreError thrown by action and checks that the error carries the
// store's domain.
StoreErrorCode codeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const db::StoreError& error) {
    EXPECT_EQ(error.error().domain, db::kStoreErrorDomain);
    return error.code();
  }
  // No caller expects Sqlite, so a missing throw fails both here and at the caller's comparison.
  ADD_FAILURE() << "no StoreError thrown";
  return StoreErrorCode::Sqlite;
}

// Keeps the order objects returned, so comparisons also check sort and insertion order.
std::vector<std::string> ids(const std::vector<Note>& notes) {
  std::vector<std::string> result;
  for (const auto& n : notes) result.push_back(n.noteID);
  return result;
}

class ObjectStoreTest : public ::testing::Test {
 protected:
  // Opens the fixture's version-0 configuration for each test; the tests assume no objects are
  // present yet.
  std::shared_ptr<db::ObjectStore> store = db::ObjectStore::open(db_test::configuration());
};

}  // namespace

// Stores values made of quotes, SQL text, wildcard characters, an embedded NUL and non-ASCII text
// as both key and text, with likes set to the index. Each value must come back through an equality
// query and through a primary-key lookup.
TEST_F(ObjectStoreTest, ValuesHoldingQuotesAndSqlAreOnlyData) {
  // The NUL entry is built with an explicit length of 8, so the bytes after the NUL stay in the
  // value.
  const std::string hostile[] = {
      "x' OR '1'='1",
      "\"; DROP TABLE \"Note\"; --",
      "Robert'); DELETE FROM Note; --",
      "%_*",
      std::string("nul\0byte", 8),
      "表情 [哈哈]",
  };
  store->transactionWithBlock([&] {
    store->add(note("plain", "plain"));
    for (size_t i = 0; i < std::size(hostile); ++i) store->add(note(hostile[i], hostile[i], int64_t(i)));
  });

  EXPECT_EQ(store->count<Note>(), std::size(hostile) + 1);
  for (size_t i = 0; i < std::size(hostile); ++i) {
    SCOPED_TRACE(i);
    auto found = store->objects<Note>(Query::equal("text", hostile[i]));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].noteID, hostile[i]);
    EXPECT_EQ(found[0].likes, int64_t(i));
    EXPECT_EQ(store->objectForPrimaryKey<Note>(hostile[i])->text, hostile[i]);
  }
  // A name from outside is never taken as a column: it is refused, not run.
  EXPECT_EQ(codeOf([&] { store->objects<Note>(Query::equal("likes = 0 OR 1", 1)); }), StoreErrorCode::UnknownProperty);
  EXPECT_EQ(codeOf([&] { store->objects<Note>({}, SortDescriptor{"likes; DROP TABLE Note"}); }),
            StoreErrorCode::UnknownProperty);
  EXPECT_EQ(codeOf([&] { store->objects("Note; DROP TABLE Note"); }), StoreErrorCode::UnknownClass);
  EXPECT_EQ(store->count<Note>(), std::size(hostile) + 1);
}

// Builds three notes. a has text "x", likes 1, pinned and score 0.5. b has no text, likes 1, rank
// 3 and score 0. c has text "x", likes 2 and pinned. Each query must give the listed keys, and
// count must give their number.
TEST_F(ObjectStoreTest, EqualityQueriesAreTypedAndCombineWithAnd) {
  store->transactionWithBlock([&] {
    Note a = note("a", "x", 1);
    a.pinned = true;
    a.score = 0.5;
    Note b = note("b", std::nullopt, 1);
    b.rank = 3;
    Note c = note("c", "x", 2);
    c.pinned = true;
    for (const Note& n : {a, b, c}) store->add(n);
  });

  struct Case {
    Query query;
    std::vector<std::string> expected;
  };
  // For example, equal("score", 0) matches b and c, whose score stays at its default 0. The empty
  // Query() matches all three in insertion order.
  const Case cases[] = {
      {Query::equal("likes", 1), {"a", "b"}},
      {Query::equal("pinned", true), {"a", "c"}},
      {Query::equal("pinned", true) && Query::equal("likes", 2), {"c"}},
      {Query::equal("text", "x") && Query::equal("likes", 1) && Query::equal("pinned", true), {"a"}},
      {Query::equal("text", nullptr), {"b"}},
      {Query::equal("rank", 3), {"b"}},
      {Query::equal("score", 0.5), {"a"}},
      {Query::equal("score", 0), {"b", "c"}},  // an integer compares with a double property
      {Query::equal("text", "X"), {}},        // texts compare exactly
      {Query(), {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ids(store->objects<Note>(c.query)), c.expected);
    EXPECT_EQ(store->count<Note>(c.query), c.expected.size());
  }
  // A value of the wrong type is an error, not a silent empty answer.
  EXPECT_EQ(codeOf([&] { store->objects<Note>(Query::equal("likes", "1")); }), StoreErrorCode::TypeMismatch);
  EXPECT_EQ(codeOf([&] { store->objects<Note>(Query::equal("pinned", 1)); }), StoreErrorCode::TypeMismatch);
}

// addOrUpdate replaces every property of n1, including setting text to absent. It also adds n3,
// which had no earlier object, giving three notes.
TEST_F(ObjectStoreTest, AddOrUpdateOverwritesByPrimaryKeyAndAddRefusesADuplicate) {
  store->transactionWithBlock([&] {
    store->add(note("n1", "first", 1));
    store->add(note("n2", "second", 2));
  });
  Note changed = note("n1", std::nullopt, 10);
  changed.pinned = true;
  store->transactionWithBlock([&] {
    store->addOrUpdate(changed);
    store->addOrUpdate(note("n3", "third", 3));
  });
  EXPECT_EQ(store->count<Note>(), 3u);
  EXPECT_EQ(*store->objectForPrimaryKey<Note>("n1"), changed);  // every property overwritten, text too
  EXPECT_EQ(store->objectForPrimaryKey<Note>("n3")->likes, 3);
  EXPECT_FALSE(store->objectForPrimaryKey<Note>("none").has_value());

  // A manual write that is cancelled afterwards. Neither refused call may change n2, which keeps
  // the text "second".
  store->beginWrite();
  EXPECT_EQ(codeOf([&] { store->add(note("n2", "again")); }), StoreErrorCode::DuplicatePrimaryKey);
  // LogLine has no primary key, so addOrUpdate has nothing to match on and refuses it.
  EXPECT_EQ(codeOf([&] { store->addOrUpdate(LogLine{}); }), StoreErrorCode::InvalidSchema);
  store->cancelWrite();
  EXPECT_EQ(store->objectForPrimaryKey<Note>("n2")->text, "second");
}

// LogLine has no key, so two identical adds stay two objects. A query for nullptr finds only the
// one with no owner.
TEST_F(ObjectStoreTest, ClassesWithoutPrimaryKeyKeepEveryAddAndAbsentKeysAreOneObject) {
  store->transactionWithBlock([&] {
    store->add(LogLine{"me", "1"});
    store->add(LogLine{"me", "1"});
    store->add(LogLine{std::nullopt, "2"});
  });
  EXPECT_EQ(store->count<LogLine>(), 3u);
  EXPECT_EQ(store->objects<LogLine>(Query::equal("owner", nullptr)), (std::vector<LogLine>{LogLine{std::nullopt, "2"}}));
}

// With likes ascending the order is b(1), a(2), c(2), d(3); a comes before c because it was added
// first. With likes descending the order is d, a, c, b: the tie stays in insertion order and is
// not reversed.
TEST_F(ObjectStoreTest, SortsByOnePropertyWithTiesInInsertionOrder) {
  store->transactionWithBlock([&] {
    store->add(note("a", "2024-01-02", 2));
    store->add(note("b", "2024-01-10", 1));
    store->add(note("c", std::nullopt, 2));
    store->add(note("d", "2023-12-31", 3));
  });
  EXPECT_EQ(ids(store->objects<Note>({}, SortDescriptor{"likes", true})), (std::vector<std::string>{"b", "a", "c", "d"}));
  EXPECT_EQ(ids(store->objects<Note>({}, SortDescriptor{"likes", false})), (std::vector<std::string>{"d", "a", "c", "b"}));
  // Texts sort by their characters; absent texts come first ascending.
  EXPECT_EQ(ids(store->objects<Note>({}, SortDescriptor{"text", false})), (std::vector<std::string>{"b", "a", "d", "c"}));
  EXPECT_EQ(ids(store->objects<Note>(Query::equal("likes", 2), SortDescriptor{"text", true})),
            (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(ids(store->objects<Note>()), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// deleteObjects returns how many objects matched and were removed: two owned by "me", then zero
// for an owner no object has.
TEST_F(ObjectStoreTest, DeleteByQueryRemovesOnlyTheMatchesAndCountsThem) {
  store->transactionWithBlock([&] {
    store->add(LogLine{"me", "1"});
    store->add(LogLine{"you", "2"});
    store->add(LogLine{"me", "3"});
  });
  size_t deleted = 0;
  store->transactionWithBlock([&] { deleted = store->deleteObjects<LogLine>(Query::equal("owner", "me")); });
  EXPECT_EQ(deleted, 2u);
  EXPECT_EQ(store->objects<LogLine>(), (std::vector<LogLine>{LogLine{"you", "2"}}));
  store->transactionWithBlock([&] { deleted = store->deleteObjects<LogLine>(Query::equal("owner", "nobody")); });
  EXPECT_EQ(deleted, 0u);
}

// add, addOrUpdate, deleteObjects and commitWrite are each refused outside a write. A second
// beginWrite is refused inside one. An empty commit succeeds and ends the write.
TEST_F(ObjectStoreTest, WritesNeedATransactionAndTransactionsDoNotNest) {
  EXPECT_EQ(codeOf([&] { store->add(note("a")); }), StoreErrorCode::NotInWriteTransaction);
  EXPECT_EQ(codeOf([&] { store->addOrUpdate(note("a")); }), StoreErrorCode::NotInWriteTransaction);
  EXPECT_EQ(codeOf([&] { store->deleteObjects<Note>(); }), StoreErrorCode::NotInWriteTransaction);
  EXPECT_EQ(codeOf([&] { store->commitWrite(); }), StoreErrorCode::NotInWriteTransaction);
  store->beginWrite();
  EXPECT_EQ(codeOf([&] { store->beginWrite(); }), StoreErrorCode::AlreadyInWriteTransaction);
  store->commitWrite();
  EXPECT_EQ(store->count<Note>(), 0u);
  EXPECT_FALSE(store->inWriteTransaction());
}

// A block that throws, and a block whose own write fails, must both leave no write open. The first
// must undo its add and its overwrite of "kept". The second must undo lost2 before the duplicate
// "kept" fails.
TEST_F(ObjectStoreTest, AFailureInsideATransactionRollsBackEveryWriteOfIt) {
  store->transactionWithBlock([&] { store->add(note("kept", "kept")); });

  // The block throws after some writes.
  EXPECT_THROW(store->transactionWithBlock([&] {
    store->add(note("lost1"));
    store->addOrUpdate(note("kept", "overwritten"));
    throw std::runtime_error("screen went away");
  }),
               std::runtime_error);
  // A write fails in the middle of a page.
  EXPECT_EQ(codeOf([&] {
              store->transactionWithBlock([&] {
                store->add(note("lost2"));
                store->add(note("kept"));
              });
            }),
            StoreErrorCode::DuplicatePrimaryKey);

  EXPECT_FALSE(store->inWriteTransaction());
  EXPECT_EQ(ids(store->objects<Note>()), std::vector<std::string>{"kept"});
  EXPECT_EQ(store->objectForPrimaryKey<Note>("kept")->text, "kept");
  // The store goes on working.
  store->transactionWithBlock([&] { store->add(note("after")); });
  // The counted objects are the original "kept" and "after".
  EXPECT_EQ(store->count<Note>(), 2u);
}

// Sets every Note property away from its default and commits it. It then releases the store with a
// write still open. Reopening must show the committed note exactly and nothing from the open
// write.
TEST_F(ObjectStoreTest, ObjectsSurviveARestartButAnUncommittedTransactionDoesNot) {
  Note full = note("n1", "text", 7);
  full.pinned = true;
  full.score = 1.25;
  full.rank = -3;
  store->transactionWithBlock([&] { store->add(full); });
  store->beginWrite();
  store->add(note("uncommitted"));
  store.reset();  // the process ends with a write open

  auto reopened = db::ObjectStore::open(db_test::configuration());
  EXPECT_EQ(reopened->objects<Note>(), std::vector<Note>{full});
}

// A generic Object built from the store's schema starts at the defaults: likes 0 and text absent.
// set checks both the name and the type: the non-optional key refuses nullptr, and an integer in
// the Double "score" is kept as a double, read back as 2.0.
TEST_F(ObjectStoreTest, GenericObjectsCheckPropertyNamesAndTypes) {
  db::Object object(store->schema("Note"));
  EXPECT_EQ(object["likes"], db::FieldValue(int64_t{0}));
  EXPECT_TRUE(object["text"].isNull());
  EXPECT_EQ(codeOf([&] { object.set("likes", "many"); }), StoreErrorCode::TypeMismatch);
  EXPECT_EQ(codeOf([&] { object.set("noteID", nullptr); }), StoreErrorCode::TypeMismatch);
  EXPECT_EQ(codeOf([&] { object.set("missing", 1); }), StoreErrorCode::UnknownProperty);
  object.set("noteID", "g");
  object.set("score", 2);  // integers are welcome in a double property
  EXPECT_TRUE(object["score"].isDouble());
  store->transactionWithBlock([&] { store->add(object); });
  EXPECT_EQ(store->objectForPrimaryKey("Note", "g")->value("score"), db::FieldValue(2.0));
}

// Each listed case must make the ObjectSchema constructor throw InvalidSchema. The cases are names
// with quotes, semicolons or spaces, a leading underscore, an sqlite_ class name, an empty class
// name, no properties, the name _ROWID_, two names that differ only in case, a primary key not
// among the properties, and a Double primary key.
TEST(ObjectSchema, RefusesNamesThatCannotBePlainIdentifiers) {
  using db::Property;
  using db::PropertyType;
  struct Case {
    std::string className;
    std::vector<Property> properties;
    std::optional<std::string> primaryKey;
  };
  const Case cases[] = {
      {"Bad\"Name", {{"a"}}, {}},
      {"Note; DROP", {{"a"}}, {}},
      {"_private", {{"a"}}, {}},
      {"sqlite_master", {{"a"}}, {}},
      {"", {{"a"}}, {}},
      {"Note", {}, {}},
      {"Note", {{"a b"}}, {}},
      {"Note", {{"_ROWID_"}}, {}},
      {"Note", {{"a"}, {"A"}}, {}},
      {"Note", {{"a"}}, "b"},
      {"Note", {{"a", PropertyType::Double}}, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    EXPECT_EQ(codeOf([&] { db::ObjectSchema(c.className, c.properties, c.primaryKey); }),
              StoreErrorCode::InvalidSchema);
  }
}

// A plain text file and a SQLite database of another program are both refused with NotAStore. In
// the second case, the single entry still in sqlite_master shows that open created no table there.
TEST(ObjectStoreFile, RefusesFilesThatAreNotStores) {
  const auto path = db_test::storePath();
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "this is not a database, just some text that is long enough to look like a header....";
  EXPECT_EQ(codeOf([&] { db::ObjectStore::open(db_test::configuration()); }), StoreErrorCode::NotAStore);
  std::filesystem::remove(path);

  // A database of some other program is refused and left as it was.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE Other (a TEXT); INSERT INTO Other VALUES ('x')", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  EXPECT_EQ(codeOf([&] { db::ObjectStore::open(db_test::configuration()); }), StoreErrorCode::NotAStore);
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM sqlite_master", -1, &count, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 1);
  sqlite3_finalize(count);
  sqlite3_close(other);
}

// The default path is default.sqlite in the documents folder. defaultStore returns the same
// pointer on two calls, and the first commit leaves the file on disk.
TEST(ObjectStoreFile, TheDefaultStoreLivesInDocuments) {
  EXPECT_EQ(db::Configuration::defaultPath(), base::Device::documents() / "default.sqlite");
  db::Configuration configuration = db::Configuration::defaultConfiguration();
  configuration.objectClasses = {Note::objectClass().schema()};
  db::Configuration::setDefaultConfiguration(configuration);
  auto store = db::ObjectStore::defaultStore();
  EXPECT_EQ(store, db::ObjectStore::defaultStore());
  store->transactionWithBlock([&] { store->add(note("d")); });
  EXPECT_TRUE(std::filesystem::exists(base::Device::documents() / "default.sqlite"));
}
