/*
 * Tests how base::Bundle locates resources and reads its JSON files. The main bundle's resources
 * path comes from $LUMORA_RESOURCES, or without it from the build layout, and its Info.json must
 * name the application. The fixture repoints the shared main bundle at a temporary folder of known
 * files and restores the earlier path in TearDown. pathForResource resolves a name plus an
 * optional type only inside that folder, and listNamed and the info dictionary give null when a
 * file is missing or its JSON fails to parse.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/Bundle.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "tests/support/ScopedEnvironment.h"

using base::Bundle;
using base::FileSystem;
using base::Value;
namespace fs = std::filesystem;

TEST(Bundle, TheShippedInfoDictionaryNamesTheApplication) {
  // The test environment points $LUMORA_RESOURCES at the repository's resources folder.
  EXPECT_EQ(Bundle::main().resourcesPath(), fs::path(LUMORA_SOURCE_DIR) / "resources");
  // Each of these four keys must hold a non-empty string; a key not present reads as null.
  for (const char* key : {"CFBundleVersion", "CFBundleShortVersionString", "CFBundleDisplayName", "CFBundleIdentifier"}) {
    const Value value = Bundle::main().objectForInfoDictionaryKey(key);
    ASSERT_TRUE(value.is_string()) << key;
    EXPECT_FALSE(value.get<std::string>().empty()) << key;
  }
  EXPECT_TRUE(Bundle::main().objectForInfoDictionaryKey("NoSuchKey").is_null());
}

TEST(Bundle, WithoutTheEnvironmentTheResourcesBesideTheBuildAreFound) {
  // build/<name>/test_program finds <repository>/resources two levels up.
  testing_support::ScopedEnvironment environment;
  // With the variable gone, defaultResourcesPath has to work the folder out from where the test
  // binary sits.
  environment.unset("LUMORA_RESOURCES");
  EXPECT_EQ(Bundle::defaultResourcesPath(), fs::path(LUMORA_SOURCE_DIR) / "resources");
}

class BundleFixture : public ::testing::Test {
 protected:
  // outside.json is written one level above the resources folder, so the escape attempts below
  // have a real file to reach.
  void SetUp() override {
    resources_ = base::Device::tmp() / "resources";
    ASSERT_TRUE(FileSystem::createDirectories(resources_ / "Expression.bundle"));
    ASSERT_TRUE(FileSystem::writeAtomically(resources_ / "Info.json", R"({"CFBundleVersion":"7"})"));
    ASSERT_TRUE(FileSystem::writeAtomically(resources_ / "tabs.json", R"([{"title":"资讯"},{"title":"互动"}])"));
    // Truncated JSON, used to show a parse failure reads as null.
    ASSERT_TRUE(FileSystem::writeAtomically(resources_ / "broken.json", R"([{"title":)"));
    ASSERT_TRUE(FileSystem::writeAtomically(resources_ / "Expression.bundle" / "emo_001.png", "png"));
    ASSERT_TRUE(FileSystem::writeAtomically(base::Device::tmp() / "outside.json", "[1]"));
    // Bundle::main is shared by every test, so the earlier path is saved for TearDown to put back.
    previous_ = Bundle::main().resourcesPath();
    Bundle::main().setResourcesPath(resources_);
  }
  void TearDown() override { Bundle::main().setResourcesPath(previous_); }

  fs::path resources_;
  fs::path previous_;
};

TEST_F(BundleFixture, ResourcesAreFoundByNameAndTypeInsideTheFolderOnly) {
  auto& bundle = Bundle::main();
  // The type is appended as an extension, or the full file name can be given with no type.
  EXPECT_EQ(bundle.pathForResource("Expression.bundle/emo_001", "png"), resources_ / "Expression.bundle/emo_001.png");
  EXPECT_EQ(bundle.pathForResource("Expression.bundle/emo_001.png"), resources_ / "Expression.bundle/emo_001.png");
  // A folder counts as a resource.
  EXPECT_EQ(bundle.pathForResource("Expression", "bundle"), resources_ / "Expression.bundle");
  EXPECT_EQ(bundle.pathForResource("emo_002", "png"), std::nullopt);
  // Parent steps, absolute paths, steps that climb back out of a subfolder and the empty name are
  // all refused, even where the target exists.
  for (const char* escaping : {"../outside", "/etc/passwd", "Expression.bundle/../../outside", ""}) {
    EXPECT_EQ(bundle.pathForResource(escaping, "json"), std::nullopt) << escaping;
  }
}

TEST_F(BundleFixture, ListsAndInfoReadFromJsonFiles) {
  auto& bundle = Bundle::main();
  // The non-ASCII titles come back unchanged.
  EXPECT_EQ(bundle.listNamed("tabs"), Value::parse(R"([{"title":"资讯"},{"title":"互动"}])"));
  // Malformed, missing and escaping names all give null rather than failing.
  EXPECT_TRUE(bundle.listNamed("broken").is_null());
  EXPECT_TRUE(bundle.listNamed("missing").is_null());
  EXPECT_TRUE(bundle.listNamed("../outside").is_null());
  EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleVersion"), "7");

  // Info.json is read again, not kept from the earlier read: after it turns invalid the dictionary
  // is an empty object and the key is null.
  ASSERT_TRUE(FileSystem::writeAtomically(resources_ / "Info.json", "not json"));
  EXPECT_EQ(bundle.infoDictionary(), Value::object());
  EXPECT_TRUE(bundle.objectForInfoDictionaryKey("CFBundleVersion").is_null());
}
