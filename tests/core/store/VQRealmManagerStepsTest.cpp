// The store's version and migration come from the stored classes that modules register: the
// highest step version wins, and an older file runs every later step once, in version order across
// classes.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/store/VQRealmManager.h"
#include "platform/db/Configuration.h"
#include "platform/db/Migration.h"
#include "platform/db/ObjectStore.h"
#include "platform/db/StoreError.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/Wait.h"

namespace {

std::shared_ptr<const db::ObjectSchema> schema(const std::string& className) {
  return std::make_shared<const db::ObjectSchema>(
      className, std::vector<db::Property>{{"id", db::PropertyType::Text, true}, {"n", db::PropertyType::Int}}, "id");
}

// Writes the default file at the version with one row of each class.
void seed(uint64_t version, const std::vector<std::string>& classNames) {
  db::Configuration configuration;
  configuration.path = db::Configuration::defaultPath();
  configuration.schemaVersion = version;
  for (const auto& name : classNames) configuration.objectClasses.push_back(schema(name));
  auto store = db::ObjectStore::open(configuration);
  store->transactionWithBlock([&] {
    for (const auto& cls : configuration.objectClasses) {
      db::Object row(cls);
      row.set("id", std::string("r"));
      store->add(row);
    }
  });
}

// Adds a row of the class "Alpha" through the default store, opening it if it is not open.
std::optional<base::Error> addAlphaToTheDefaultStore(const std::string& id) {
  return db::ObjectStore::writeDefault([&id](db::ObjectStore& store) {
    db::Object row(store.schema("Alpha"));
    row.set("id", id);
    store.add(row);
  });
}

}  // namespace

TEST(VQRealmManagerSteps, StepsAboveTheFilesVersionRunOnceInVersionOrderAcrossClasses) {
  std::vector<std::string> ran;
  const auto step = [&ran](uint64_t version, std::string label) {
    return VQStoredClass::MigrationStep{version, [&ran, label](db::Migration&) { ran.push_back(label); }};
  };
  VQRealmManager::registerStoredClass({schema("Alpha"), {step(1, "Alpha 1"), step(3, "Alpha 3")}});
  VQRealmManager::registerStoredClass({schema("Beta"), {step(2, "Beta 2"), step(1, "Beta 1")}});
  EXPECT_EQ(VQRealmManager::schemaVersion(), 3u);

  seed(1, {"Alpha", "Beta"});
  VQRealmManager::realmUpdate();
  EXPECT_EQ(ran, (std::vector<std::string>{"Beta 2", "Alpha 3"}));

  // The file is now at version 3: opening again runs nothing, and an app declaring less is refused.
  db::Configuration::setDefaultConfiguration(db::Configuration{});
  ran.clear();
  VQRealmManager::realmUpdate();
  EXPECT_TRUE(ran.empty());
  db::Configuration older = db::Configuration::defaultConfiguration();
  older.schemaVersion = 2;
  EXPECT_THROW(db::ObjectStore::open(older), db::StoreError);
}

TEST(VQRealmManagerSteps, RegisteringAClassAgainReplacesItsSteps) {
  int oldSteps = 0;
  int newSteps = 0;
  VQRealmManager::registerStoredClass({schema("Alpha"), {{5, [&](db::Migration&) { ++oldSteps; }}}});
  VQRealmManager::registerStoredClass({schema("Alpha"), {{1, [&](db::Migration&) { ++newSteps; }}}});
  EXPECT_EQ(VQRealmManager::schemaVersion(), 1u);
  seed(0, {"Alpha"});
  VQRealmManager::realmUpdate();
  EXPECT_EQ(oldSteps, 0);
  EXPECT_EQ(newSteps, 1);
}

// The launch prepares the store and opens it a turn later; a screen that reads or writes it before
// then must find it migrated, and a file the store cannot use must be set aside then, not refused.
TEST(VQRealmManagerSteps, APreparedStoreOpensAtItsFirstUseMigrationAndAll) {
  int steps = 0;
  VQRealmManager::registerStoredClass({schema("Alpha"), {{2, [&](db::Migration&) { ++steps; }}}});
  seed(1, {"Alpha"});

  VQRealmManager::prepareDefaultStore();
  EXPECT_FALSE(db::ObjectStore::isDefaultStoreOpen());
  EXPECT_EQ(steps, 0);

  const auto failure = addAlphaToTheDefaultStore("s");
  EXPECT_FALSE(failure) << failure->localizedDescription();
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(db::ObjectStore::defaultStore()->count("Alpha"), 2u);

  // The launch's own open, coming after, finds it open and runs nothing again.
  VQRealmManager::openDefaultStore();
  EXPECT_EQ(steps, 1);
}

TEST(VQRealmManagerSteps, AnUnusableFileFoundAtThePreparedStoresFirstUseIsSetAside) {
  VQRealmManager::registerStoredClass({schema("Alpha"), {}});
  const auto path = db::Configuration::defaultPath();
  const std::string garbage = "not a database at all, but long enough to be read as a header of one......";
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << garbage;

  VQRealmManager::prepareDefaultStore();
  EXPECT_EQ(db::ObjectStore::defaultStore()->count("Alpha"), 0u);

  auto kept = path;
  kept += ".unreadable-1";
  std::ifstream in(kept);
  const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(contents, garbage);
}

// The launch opens the prepared store on a worker. A first use before the worker is done waits for
// the worker's store rather than opening a second connection: the migration runs once, and the
// worker's answer, coming after, finds the store taken and runs nothing again. Left alone, the store
// is open once the worker's answer has come back; a file the store cannot use is set aside there.
TEST(VQRealmManagerSteps, AStoreOpenedOnAWorkerIsTheOneEveryUseFindsMigratedOnce) {
  std::atomic<int> steps = 0;
  VQRealmManager::registerStoredClass({schema("Alpha"), {{2, [&](db::Migration&) { ++steps; }}}});
  seed(1, {"Alpha"});

  VQRealmManager::prepareDefaultStore();
  VQRealmManager::openDefaultStoreInBackground();
  const auto failure = addAlphaToTheDefaultStore("s");
  EXPECT_FALSE(failure) << failure->localizedDescription();
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(db::ObjectStore::defaultStore()->count("Alpha"), 2u);
  ASSERT_TRUE(base::RunLoop::main().waitUntil([] { return base::RunLoop::main().isIdle(); }));
  EXPECT_EQ(steps, 1);
}

TEST(VQRealmManagerSteps, LeftAloneTheWorkersStoreIsOpenOnceItsAnswerCameBackUnusableFileSetAside) {
  VQRealmManager::registerStoredClass({schema("Alpha"), {}});
  const auto path = db::Configuration::defaultPath();
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "not a database at all, but long enough to be read as a header of one......";

  VQRealmManager::prepareDefaultStore();
  VQRealmManager::openDefaultStoreInBackground();
  ASSERT_TRUE(testing_support::waitUntil([] { return db::ObjectStore::isDefaultStoreOpen(); }));
  EXPECT_EQ(db::ObjectStore::defaultStore()->count("Alpha"), 0u);
  auto kept = path;
  kept += ".unreadable-1";
  EXPECT_TRUE(std::filesystem::exists(kept));
}

// A store that fails for a reason other than a damaged or newer file (here a file another connection
// holds locked for writing, and a migration that fails and is rolled back) keeps its file in place:
// nothing is set aside, and the next start opens the same file with everything in it.
TEST(VQRealmManagerSteps, AnIntactFileThatFailsToOpenIsKeptAndUsedWholeAtTheNextStart) {
  struct Case {
    const char* name;
    // Makes the first open fail; answers what lets the next start succeed.
    std::function<std::function<void()>(bool& migrationFails)> failFirstOpen;
  };
  const std::vector<Case> cases = {
      {"locked by another connection",
       [](bool&) -> std::function<void()> {
         db::Configuration configuration;
         configuration.path = db::Configuration::defaultPath();
         configuration.schemaVersion = 1;
         configuration.objectClasses = {schema("Alpha")};
         auto other = db::ObjectStore::open(configuration);
         other->beginWrite();
         return [other]() mutable {
           other->cancelWrite();
           other.reset();
         };
       }},
      {"migration step fails", [](bool& migrationFails) -> std::function<void()> {
         migrationFails = true;
         return [&migrationFails] { migrationFails = false; };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(db::Configuration::defaultPath().parent_path());
    db::Configuration::setDefaultConfiguration(db::Configuration{});
    bool migrationFails = false;
    int steps = 0;
    VQRealmManager::registerStoredClass({schema("Alpha"), {{2, [&](db::Migration&) {
                                                              if (migrationFails) throw std::runtime_error("disk full");
                                                              ++steps;
                                                            }}}});
    seed(1, {"Alpha"});
    const auto path = db::Configuration::defaultPath();
    auto kept = path;
    kept += ".unreadable-1";

    const auto release = c.failFirstOpen(migrationFails);
    VQRealmManager::realmUpdate();
    EXPECT_FALSE(db::ObjectStore::isDefaultStoreOpen());
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_TRUE(std::filesystem::exists(path));
    release();

    // The next start.
    db::Configuration::setDefaultConfiguration(db::Configuration{});
    VQRealmManager::realmUpdate();
    ASSERT_TRUE(db::ObjectStore::isDefaultStoreOpen());
    EXPECT_EQ(steps, 1);
    const auto rows = db::ObjectStore::defaultStore()->objects("Alpha");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("id"), db::FieldValue("r"));
    EXPECT_FALSE(std::filesystem::exists(kept));
  }
}
