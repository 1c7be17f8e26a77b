/*
 * Tests how ObjectStore::open moves a file from one schema version to the next through the
 * configuration's migration block. Most tests call seedV0 to write three Row objects at version 0,
 * then reopen the same file at a higher version with a block. The block walks pairs of old and new
 * objects, and its results are read back with column and count. openFails turns a refused open
 * into its StoreErrorCode. Every configuration names the same file, so each open in a test sees
 * what the earlier opens left there.
 */
#include "platform/db/Migration.h"

#include <gtest/gtest.h>

#include "platform/base/Device.h"
#include "platform/db/ObjectStore.h"
#include "platform/db/StoreError.h"

using db::FieldValue;
using db::ObjectSchema;
using db::Property;
using db::PropertyType;
using db::StoreErrorCode;

namespace {

// The same class at two versions: "legacy" goes away, "count" turns from an integer into a double,
// "name" becomes optional and "added" is new.
std::shared_ptr<const ObjectSchema> rowV0() {
  // The version-0 declaration. It is the only one with "legacy" and an integer "count"; the last
  // argument makes rowID the primary key.
  return std::make_shared<const ObjectSchema>(
      "Row",
      std::vector<Property>{{"rowID", PropertyType::Text},
                            {"name", PropertyType::Text},
                            {"count", PropertyType::Int},
                            {"legacy", PropertyType::Bool}},
      "rowID");
}

// The version-1 declaration. The true third field makes "name" optional, which the end of the
// carry test relies on to store r4 with no name.
std::shared_ptr<const ObjectSchema> rowV1() {
  return std::make_shared<const ObjectSchema>(
      "Row",
      std::vector<Property>{{"rowID", PropertyType::Text},
                            {"name", PropertyType::Text, true},
                            {"count", PropertyType::Double},
                            {"added", PropertyType::Int}},
      "rowID");
}

// The block defaults to empty, so callers that pass none open without a step. Every configuration
// points at rows.sqlite, so consecutive opens in one test share the file.
db::Configuration config(uint64_t version, std::shared_ptr<const ObjectSchema> schema,
                         db::MigrationBlock block = {}) {
  db::Configuration configuration;
  configuration.path = base::Device::documents() / "rows.sqlite";
  configuration.schemaVersion = version;
  configuration.objectClasses = {std::move(schema)};
  configuration.migrationBlock = std::move(block);
  return configuration;
}

// Writes r1 to r3 with name "name i", count i, and legacy true for odd i: r1 and r3 get true, r2
// gets false. The store is released when the function returns, so the next open starts from the
// file.
void seedV0() {
  auto store = db::ObjectStore::open(config(0, rowV0()));
  store->transactionWithBlock([&] {
    for (int i = 1; i <= 3; ++i) {
      db::Object row(rowV0());
      row.set("rowID", "r" + std::to_string(i));
      row.set("name", "name " + std::to_string(i));
      row.set("count", i);
      row.set("legacy", i % 2 == 1);
      store->add(row);
    }
  });
}

// Returns the code of the StoreError that open throws. If open succeeds, it records a failure and
// returns Sqlite, which no caller expects, so the caller's comparison fails as well.
StoreErrorCode openFails(const db::Configuration& configuration) {
  try {
    db::ObjectStore::open(configuration);
  } catch (const db::StoreError& error) {
    return error.code();
  }
  ADD_FAILURE() << "the store opened";
  return StoreErrorCode::Sqlite;
}

// Reads one property of every Row in the order objects returns them; the expectations take that
// order to be r1, r2, r3.
std::vector<FieldValue> column(db::ObjectStore& store, const std::string& property) {
  std::vector<FieldValue> values;
  for (const auto& object : store.objects("Row")) values.push_back(object[property]);
  return values;
}

}  // namespace

// A new file has no old version to migrate from, so creating it at version 5 must not call the
// block.
TEST(Migration, AFirstOpenCreatesTheFileAtTheVersionWithoutRunningTheStep) {
  int runs = 0;
  auto store = db::ObjectStore::open(config(5, rowV1(), [&](db::Migration&, uint64_t) { ++runs; }));
  EXPECT_EQ(runs, 0);
  // Releases the first store before the same file is reopened at the same version.
  store.reset();
  // Reopening at the same version runs nothing either; a lower version is refused.
  db::ObjectStore::open(config(5, rowV1(), [&](db::Migration&, uint64_t) { ++runs; }));
  EXPECT_EQ(runs, 0);
  // Four is below the file's recorded five, so the open is refused rather than migrated.
  EXPECT_EQ(openFails(config(4, rowV1())), StoreErrorCode::SchemaVersionTooLow);
}

// Migrates the seeded file from 0 to 1. The block sees oldVersion 0, and oldSchema returns the
// full version-0 declaration. Same-typed properties carry over, and the rest start at their
// defaults.
TEST(Migration, CarriesPropertiesOverAndShowsTheStepOldAndNewObjects) {
  seedV0();
  std::vector<uint64_t> oldVersions;
  auto store = db::ObjectStore::open(config(1, rowV1(), [&](db::Migration& migration, uint64_t oldVersion) {
    oldVersions.push_back(oldVersion);
    EXPECT_EQ(migration.oldSchemaVersion(), 0u);
    EXPECT_EQ(*migration.oldSchema("Row"), *rowV0());
    migration.enumerateObjects("Row", [](const db::Object& oldObject, db::Object& newObject) {
      // Old objects have the old properties only, new objects the new ones at their carried or
      // default values.
      EXPECT_THROW(oldObject["added"], db::StoreError);
      EXPECT_THROW(newObject["legacy"], db::StoreError);
      EXPECT_EQ(newObject["name"], oldObject["name"]);
      // "count" was Int and is now Double, so its old value is not copied; the step must convert
      // it itself.
      EXPECT_EQ(newObject["count"], FieldValue(0.0));  // the type changed: not carried
      EXPECT_EQ(newObject["added"], FieldValue(0));
      // Halves the old integer: r1 1→0.5, r2 2→1.0, r3 3→1.5, as checked after the open.
      newObject.set("count", static_cast<double>(oldObject["count"].intValue()) / 2);
      // Only r1 and r3 have legacy true, so only they reach 100 here; r2 keeps the default 0.
      if (oldObject["legacy"].boolValue()) newObject.set("added", 100);
    });
    // A second pass sees the first pass's writes.
    migration.enumerateObjects("Row", [](const db::Object&, db::Object& newObject) {
      // Reads back this step's earlier value, so it must see the first pass: 100→101 for r1 and
      // r3, 0→1 for r2.
      newObject.set("added", newObject["added"].intValue() + 1);
    });
    // Row is the only declared class, so enumerating any other name is expected to call nothing
    // and not fail the step.
    migration.enumerateObjects("Unknown", [](const db::Object&, db::Object&) { ADD_FAILURE(); });
  }));
  EXPECT_EQ(oldVersions, std::vector<uint64_t>{0});
  EXPECT_EQ(column(*store, "rowID"), (std::vector<FieldValue>{"r1", "r2", "r3"}));
  EXPECT_EQ(column(*store, "name"), (std::vector<FieldValue>{"name 1", "name 2", "name 3"}));
  EXPECT_EQ(column(*store, "count"), (std::vector<FieldValue>{0.5, 1.0, 1.5}));
  // The sums traced above: 101, 1, 101.
  EXPECT_EQ(column(*store, "added"), (std::vector<FieldValue>{101, 1, 101}));
  EXPECT_EQ(store->objectForPrimaryKey("Row", "r2")->value("added"), FieldValue(1));

  // The new declaration is the file's now: optional names can be stored absent.
  db::Object row(rowV1());
  row.set("rowID", "r4");
  store->transactionWithBlock([&] { store->add(row); });
  // r1 to r3 carried their names, so only r4, which never set "name", matches the absent value.
  EXPECT_EQ(store->count("Row", db::Query::equal("name", nullptr)), 1u);
}

// Each block must make open throw MigrationFailed. A later open at version 0 with the version-0
// declaration must then still succeed and show the seeded values. This shows that neither the
// version nor any object changed, and each loop pass also checks that the previous failure left
// nothing behind.
TEST(Migration, AStepThatFailsLeavesTheFileAsItWas) {
  seedV0();
  const db::MigrationBlock failures[] = {
      [](db::Migration& migration, uint64_t) {
        // These writes come before the throw and must be discarded with the rest of the step.
        migration.enumerateObjects("Row", [](const db::Object&, db::Object& newObject) { newObject.set("added", 1); });
        throw std::runtime_error("step failed");
      },
      // Two objects given the same primary key.
      [](db::Migration& migration, uint64_t) {
        // Every row gets the key "same", so the second row collides with the first.
        migration.enumerateObjects("Row", [](const db::Object&, db::Object& newObject) { newObject.set("rowID", "same"); });
      },
      // A value of the wrong type.
      [](db::Migration& migration, uint64_t) {
        // Setting text on the Int property "added" is refused inside the step; the open reports
        // this as MigrationFailed, not as TypeMismatch.
        migration.enumerateObjects("Row", [](const db::Object&, db::Object& newObject) { newObject.set("added", "x"); });
      },
  };
  for (size_t i = 0; i < std::size(failures); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(openFails(config(1, rowV1(), failures[i])), StoreErrorCode::MigrationFailed);
    // Reopening at version 0 works only because the failed migration left the recorded version at
    // 0.
    auto store = db::ObjectStore::open(config(0, rowV0()));
    EXPECT_EQ(column(*store, "count"), (std::vector<FieldValue>{1, 2, 3}));
    EXPECT_EQ(column(*store, "legacy"), (std::vector<FieldValue>{true, false, true}));
  }
}

// Opening with the changed Row class at the unchanged version 0 is refused. Adding a wholly new
// class at that version opens, keeps Row's three objects, and starts Other empty.
TEST(Migration, AChangedClassNeedsANewVersionButANewClassDoesNot) {
  seedV0();
  EXPECT_EQ(openFails(config(0, rowV1())), StoreErrorCode::MigrationRequired);

  // No primary key argument is given, so Other is declared without a key.
  auto other = std::make_shared<const ObjectSchema>("Other", std::vector<Property>{{"value", PropertyType::Int}});
  db::Configuration both = config(0, rowV0());
  both.objectClasses.push_back(other);
  auto store = db::ObjectStore::open(both);
  EXPECT_EQ(store->count("Row"), 3u);
  EXPECT_EQ(store->count("Other"), 0u);
}

// Going from version 0 to 3 with an identical declaration still calls the block. Every new object
// starts equal to its old one, and only the step's renames change anything.
TEST(Migration, AVersionBumpWithTheSameClassesStillRunsTheStep) {
  seedV0();
  auto store = db::ObjectStore::open(config(3, rowV0(), [](db::Migration& migration, uint64_t oldVersion) {
    migration.enumerateObjects("Row", [](const db::Object& oldObject, db::Object& newObject) {
      EXPECT_EQ(newObject, oldObject);
      newObject.set("name", "renamed");
    });
  }));
  EXPECT_EQ(column(*store, "name"), (std::vector<FieldValue>{"renamed", "renamed", "renamed"}));
  // legacy is untouched by the step, so it keeps the seeded true, false, true.
  EXPECT_EQ(column(*store, "legacy"), (std::vector<FieldValue>{true, false, true}));
}
