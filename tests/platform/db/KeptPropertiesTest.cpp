// Add-or-update that keeps some stored properties: a mark made on the device (read, liked) stays
// while every other property takes the server's latest copy.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/base/Device.h"
#include "platform/db/ObjectStore.h"
#include "platform/db/StoreError.h"

using db::FieldValue;
using db::ObjectSchema;
using db::Property;
using db::PropertyType;

namespace {

// "read" is the device's mark; the optional key lets one object go without a key.
std::shared_ptr<const ObjectSchema> markV0() {
  return std::make_shared<const ObjectSchema>("Mark",
                                              std::vector<Property>{{"markID", PropertyType::Text, true},
                                                                    {"title", PropertyType::Text},
                                                                    {"read", PropertyType::Bool},
                                                                    {"count", PropertyType::Int}},
                                              "markID");
}

// The next version: "count" is gone and "colour" is new.
std::shared_ptr<const ObjectSchema> markV1() {
  return std::make_shared<const ObjectSchema>("Mark",
                                              std::vector<Property>{{"markID", PropertyType::Text, true},
                                                                    {"title", PropertyType::Text},
                                                                    {"read", PropertyType::Bool},
                                                                    {"colour", PropertyType::Text}},
                                              "markID");
}

db::Configuration config(uint64_t version, std::shared_ptr<const ObjectSchema> schema) {
  db::Configuration configuration;
  configuration.path = base::Device::documents() / "marks.sqlite";
  configuration.schemaVersion = version;
  configuration.objectClasses = {std::move(schema)};
  return configuration;
}

db::Object mark(const std::shared_ptr<const ObjectSchema>& schema, FieldValue id, const std::string& title, bool read) {
  db::Object object(schema);
  object.set("markID", std::move(id));
  object.set("title", title);
  object.set("read", read);
  return object;
}

const std::vector<std::string> kKeepRead{"read"};

std::vector<std::string> titles(db::ObjectStore& store) {
  std::vector<std::string> list;
  for (const auto& object : store.objects("Mark")) list.push_back(object["title"].text());
  return list;
}

}  // namespace

TEST(KeptProperties, AStoredMarkSurvivesAnUpdateAndANewObjectStartsWithItsOwn) {
  auto schema = markV0();
  auto store = db::ObjectStore::open(config(0, schema));
  store->transactionWithBlock([&] {
    store->add(mark(schema, "a", "first a", true));
    store->add(mark(schema, "b", "first b", false));
    store->add(mark(schema, nullptr, "first keyless", true));
  });

  struct Case {
    FieldValue id;
    bool sentRead;
    bool answeredRead;  // the mark as stored afterwards
  };
  const std::vector<Case> cases = {
      {"a", false, true},          // the device's mark is kept
      {"b", true, false},          // and so is its absence
      {"c", false, false},         // a new object is stored as given
      {nullptr, false, true},      // the keyless object is one object like any other
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id.description());
    std::vector<FieldValue> answered;
    store->transactionWithBlock(
        [&] { answered = store->addOrUpdate(mark(schema, c.id, "second " + c.id.text(), c.sentRead), kKeepRead); });
    EXPECT_EQ(answered, std::vector<FieldValue>{c.answeredRead});
    auto stored = store->objects("Mark", db::Query::equal("markID", c.id));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["read"], FieldValue(c.answeredRead));
    EXPECT_EQ(stored[0]["title"], FieldValue("second " + c.id.text()));
  }
  // Updated objects stay where they were first added.
  EXPECT_EQ(titles(*store), (std::vector<std::string>{"second a", "second b", "second ", "second c"}));
}

TEST(KeptProperties, APlainAddOrUpdateOverwritesTheMarkAndUnknownNamesWriteNothing) {
  auto schema = markV0();
  auto store = db::ObjectStore::open(config(0, schema));
  store->transactionWithBlock([&] { store->add(mark(schema, "a", "a", true)); });

  store->transactionWithBlock([&] { store->addOrUpdate(mark(schema, "a", "a again", false)); });
  EXPECT_EQ((*store->objectForPrimaryKey("Mark", "a"))["read"], FieldValue(false));

  const auto failure = store->write([&] {
    store->addOrUpdate(mark(schema, "new", "new", true), kKeepRead);
    store->addOrUpdate(mark(schema, "a", "a lost", true), {"unread"});
  });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, static_cast<int64_t>(db::StoreErrorCode::UnknownProperty));
  EXPECT_EQ(titles(*store), std::vector<std::string>{"a again"});
}

// Statements are prepared per connection: after the file moved to a new declaration of the class
// (by a migration), writes use statements made for the new tables, never ones kept from before.
TEST(KeptProperties, WritesAfterAMigrationUseTheNewDeclaration) {
  {
    auto schema = markV0();
    auto store = db::ObjectStore::open(config(0, schema));
    store->transactionWithBlock([&] {
      db::Object first = mark(schema, "a", "a", true);
      first.set("count", 3);
      store->addOrUpdate(first, kKeepRead);
    });
  }
  auto schema = markV1();
  auto store = db::ObjectStore::open(config(1, schema));
  db::Object again = mark(schema, "a", "a again", false);
  again.set("colour", "red");
  store->transactionWithBlock([&] { store->addOrUpdate(again, kKeepRead); });
  auto stored = *store->objectForPrimaryKey("Mark", "a");
  EXPECT_EQ(stored["read"], FieldValue(true));
  EXPECT_EQ(stored["colour"], FieldValue("red"));
  EXPECT_EQ(stored["title"], FieldValue("a again"));
}

// Another connection migrating the file under an open store: that store's prepared write now meets a
// table it was not made for and fails with an error that changes nothing.
TEST(KeptProperties, AStoreWhoseFileWasMigratedElsewhereFailsCleanly) {
  auto oldSchema = markV0();
  auto stale = db::ObjectStore::open(config(0, oldSchema));
  ASSERT_FALSE(stale->write([&] { stale->addOrUpdate(mark(oldSchema, "a", "a", true), kKeepRead); }));

  auto migrated = db::ObjectStore::open(config(1, markV1()));

  const auto failure = stale->write([&] { stale->addOrUpdate(mark(oldSchema, "a", "a stale", false), kKeepRead); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->domain, db::kStoreErrorDomain);
  auto stored = *migrated->objectForPrimaryKey("Mark", "a");
  EXPECT_EQ(stored["title"], FieldValue("a"));
  EXPECT_EQ(stored["read"], FieldValue(true));
}
