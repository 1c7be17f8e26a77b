/*
 * Tests VQRealmManager::realmUpdate against database files written under older, current and newer
 * schemas, and against a file that is not a database. seed opens the default file at a chosen
 * schema version, with newsCellSchema's property list for that version, and writes rows.
 * realmUpdate then upgrades or replaces that file, and storedRows reads it back through the
 * default store. SetUp registers the current schema before any upgrade runs. Wherever a test opens
 * the default file again, it first resets the default configuration.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/store/VQRealmManager.h"
#include "features/information/VQNewsCellRealm.h"
#include "platform/base/Device.h"
#include "platform/db/ObjectStore.h"
#include "platform/db/StoreError.h"

using db::FieldValue;
using db::Property;
using db::PropertyType;

namespace {

// The news-row record as older versions of the app declared it: version 0 had neither the comment
// count nor the branch label; version 1 had the count.
std::shared_ptr<const db::ObjectSchema> newsCellSchema(uint64_t version) {
  // Text fields marked true may be absent; the version-2 test keeps a missing branch absent.
  std::vector<Property> properties{{"newsID", PropertyType::Text, true}, {"cover", PropertyType::Text, true},
                                   {"title", PropertyType::Text, true},  {"date", PropertyType::Text, true},
                                   {"origin", PropertyType::Text, true}, {"url", PropertyType::Text, true},
                                   {"isRead", PropertyType::Bool},       {"isTop", PropertyType::Bool}};
  if (version >= 1) properties.push_back({"numberOfComments", PropertyType::Int});
  properties.push_back({"checkStatus", PropertyType::Text, true});
  properties.push_back({"type", PropertyType::Int});
  if (version >= 2) {
    properties.push_back({"branch", PropertyType::Text, true});
    properties.push_back({"branchColor", PropertyType::Text, true});
  }
  // newsID is the primary key, the same key objectForPrimaryKey looks up later.
  return std::make_shared<const db::ObjectSchema>("VQNewsCellRealm", properties, "newsID");
}

// comments are written only from version 1 on, and branch only from version 2.
struct SeedRow {
  std::string newsID;
  bool isRead;
  int64_t comments;
  std::optional<std::string> branch;
};

// Writes the default database file as the app of that version left it.
void seed(uint64_t version, const std::vector<SeedRow>& rows) {
  db::Configuration configuration;
  configuration.path = db::Configuration::defaultPath();
  configuration.schemaVersion = version;
  configuration.objectClasses = {newsCellSchema(version)};
  auto store = db::ObjectStore::open(configuration);
  store->transactionWithBlock([&] {
    for (const SeedRow& row : rows) {
      db::Object object(configuration.objectClasses[0]);
      object.set("newsID", row.newsID);
      object.set("title", "标题 " + row.newsID);
      object.set("isRead", row.isRead);
      object.set("type", 2);
      if (version >= 1) object.set("numberOfComments", row.comments);
      if (version >= 2) {
        object.set("branch", row.branch);
        // branchColor is set only alongside a branch and is otherwise left absent.
        object.set("branchColor", row.branch ? FieldValue("d81e06") : FieldValue());
      }
      store->add(object);
    }
  });
}

std::vector<VQNewsCellRealm> storedRows() {
  return db::ObjectStore::defaultStore()->objects<VQNewsCellRealm>();
}

class VQRealmManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { VQNewsCellRealm::registerSchema(); }
};

}  // namespace

TEST_F(VQRealmManagerTest, OlderDatabasesGetZeroCommentsAndEmptyBranchLabels) {
  // Versions 0 and 1 both lack the branch fields, and version 0 also lacks the count.
  for (uint64_t version : {0u, 1u}) {
    SCOPED_TRACE(version);
    // Deleting the documents folder makes each round seed a fresh file.
    std::filesystem::remove_all(base::Device::documents());
    // The seeded counts 7 and 3 are expected to read back as 0 after the upgrade.
    seed(version, {{"n1", true, 7, std::nullopt}, {"n2", false, 3, std::nullopt}});

    VQRealmManager::realmUpdate();

    auto rows = storedRows();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
      SCOPED_TRACE(*row.newsID);
      EXPECT_EQ(row.numberOfComments, 0);
      EXPECT_EQ(row.branch, "");  // the empty text, not an absent one
      EXPECT_EQ(row.branchColor, "");
      EXPECT_EQ(row.title, "标题 " + *row.newsID);
      EXPECT_EQ(row.type, 2);
    }
    EXPECT_TRUE(rows[0].isRead);  // read marks survive the upgrade
    EXPECT_FALSE(rows[1].isRead);
    // Closed so that the next round starts from a new file.
    db::Configuration::setDefaultConfiguration(db::Configuration{});
  }
}

TEST_F(VQRealmManagerTest, ADatabaseAtVersionTwoIsLeftAsItIs) {
  // Version 2 is current, so nothing is filled in: counts stay 7 and 3, and the second row's
  // missing branch stays missing rather than turning empty.
  seed(2, {{"n1", true, 7, "党支部"}, {"n2", false, 3, std::nullopt}});
  VQRealmManager::realmUpdate();
  auto rows = storedRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].numberOfComments, 7);
  EXPECT_EQ(rows[0].branch, "党支部");
  EXPECT_EQ(rows[0].branchColor, "d81e06");
  EXPECT_EQ(rows[1].numberOfComments, 3);
  EXPECT_FALSE(rows[1].branch.has_value());
}

TEST_F(VQRealmManagerTest, AFirstInstallCreatesTheFileAtVersionTwo) {
  // No file exists before the first realmUpdate.
  ASSERT_FALSE(std::filesystem::exists(db::Configuration::defaultPath()));
  VQRealmManager::realmUpdate();
  EXPECT_TRUE(std::filesystem::exists(db::Configuration::defaultPath()));
  EXPECT_EQ(db::ObjectStore::defaultStore()->count<VQNewsCellRealm>(), 0u);

  // The file records version 2: an app declaring version 1 would be refused.
  db::Configuration older = db::Configuration::defaultConfiguration();
  older.schemaVersion = 1;
  // Opening at a lower version than the file records throws StoreError rather than downgrading.
  EXPECT_THROW(db::ObjectStore::open(older), db::StoreError);
}

TEST_F(VQRealmManagerTest, TheMigrationStepRunsOncePerUpgrade) {
  // The upgrade from version 1 resets the count 5 to 0; the test then writes 9.
  seed(1, {{"n1", false, 5, std::nullopt}});
  VQRealmManager::realmUpdate();
  // Counts written after the upgrade are not reset by the next launch.
  auto store = db::ObjectStore::defaultStore();
  auto row = *store->objectForPrimaryKey<VQNewsCellRealm>("n1");
  row.numberOfComments = 9;
  store->transactionWithBlock([&] { store->addOrUpdate(row); });
  // Drops the open configuration so the second realmUpdate opens the file again, now at version 2,
  // and must not reset the count.
  db::Configuration::setDefaultConfiguration(db::Configuration{});

  VQRealmManager::realmUpdate();
  EXPECT_EQ(db::ObjectStore::defaultStore()->objectForPrimaryKey<VQNewsCellRealm>("n1")->numberOfComments, 9);
}

TEST_F(VQRealmManagerTest, AFileTheStoreCannotUseIsSetAsideAndTheAppStartsWithAFreshOne) {
  const auto path = db::Configuration::defaultPath();
  // Text long enough to be taken for a header but not a database.
  const std::string garbage = "not a database at all, but long enough to be read as a header of one......";
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << garbage;

  VQRealmManager::realmUpdate();

  auto store = db::ObjectStore::defaultStore();
  VQNewsCellRealm row;
  row.newsID = "n1";
  store->transactionWithBlock([&] { store->addOrUpdate(row); });
  EXPECT_EQ(store->count<VQNewsCellRealm>(), 1u);
  // The unreadable file is kept beside the new one, untouched.
  auto kept = path;
  // The first set-aside file is named with the suffix .unreadable-1.
  kept += ".unreadable-1";
  std::ifstream in(kept);
  std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(contents, garbage);
}

TEST_F(VQRealmManagerTest, AFileOfANewerAppVersionIsKeptRatherThanOverwritten) {
  {
    db::Configuration newer;
    newer.path = db::Configuration::defaultPath();
    // Version 3 is above what the app declares, so realmUpdate cannot open this file.
    newer.schemaVersion = 3;
    newer.objectClasses = {VQNewsCellRealm::objectClass().schema()};
    auto store = db::ObjectStore::open(newer);
    VQNewsCellRealm row;
    row.newsID = "from-newer";
    store->transactionWithBlock([&] { store->add(row); });
  }
  VQRealmManager::realmUpdate();
  // The app starts with an empty store, and the newer file is set aside, not overwritten.
  EXPECT_EQ(db::ObjectStore::defaultStore()->count<VQNewsCellRealm>(), 0u);
  auto kept = db::Configuration::defaultPath();
  kept += ".unreadable-1";
  EXPECT_TRUE(std::filesystem::exists(kept));
}
