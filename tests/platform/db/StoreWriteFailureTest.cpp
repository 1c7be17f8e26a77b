// A write the store cannot make comes back as an error value, so a screen that stores something
// never ends the program over a full disk or a damaged or read-only file.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/base/FileSystem.h"
#include "platform/db/ObjectStore.h"
#include "platform/db/StoreError.h"
#include "tests/platform/db/StoreFixture.h"

using db_test::Note;
using db_test::note;
namespace fs = std::filesystem;

namespace {

// Root writes to any file whatever its mode; while this lives, the calling thread does without
// that override, as the phone's application would.
class WithoutFileOverride {
 public:
  WithoutFileOverride() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    changed_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutFileOverride() {
    if (changed_) ::syscall(SYS_capset, &header_, saved_);
  }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool changed_ = false;
};

db::Configuration defaultWithNotes() {
  db::Configuration configuration = db_test::configuration();
  configuration.path = db::Configuration::defaultPath();
  return configuration;
}

}  // namespace

TEST(StoreWriteFailure, AFailedWriteIsAnErrorValueAndCancelsTheWholeTransaction) {
  auto store = db::ObjectStore::open(db_test::configuration());
  ASSERT_FALSE(store->write([&] { store->add(note("kept")); }));

  const auto failure = store->write([&] {
    store->add(note("lost"));
    store->add(note("kept"));
  });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->domain, db::kStoreErrorDomain);
  EXPECT_EQ(failure->code, static_cast<int64_t>(db::StoreErrorCode::DuplicatePrimaryKey));
  EXPECT_FALSE(store->inWriteTransaction());
  EXPECT_EQ(store->count<Note>(), 1u);
  // Only the store's own failures become values; a fault of the caller's block still throws.
  EXPECT_THROW((void)store->write([] { throw std::logic_error("caller's fault"); }), std::logic_error);
  EXPECT_FALSE(store->inWriteTransaction());
}

TEST(StoreWriteFailure, ADamagedOrReadOnlyDefaultStoreAnswersAnErrorAndKeepsTheFile) {
  const fs::path path = db::Configuration::defaultPath();
  struct Case {
    const char* name;
    std::function<void()> prepare;
  };
  const std::vector<Case> cases = {
      {"damaged",
       [&] { ASSERT_TRUE(base::FileSystem::writeAtomically(path, std::string(8192, '\x5a'))); }},
      {"read-only",
       [&] {
         {
           auto store = db::ObjectStore::open(defaultWithNotes());
           ASSERT_FALSE(store->write([&] { store->add(note("before")); }));
         }
         fs::permissions(path, fs::perms::owner_read);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::Configuration::setDefaultConfiguration(defaultWithNotes());
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
    c.prepare();
    const auto before = base::FileSystem::readBytes(path);

    std::optional<base::Error> failure;
    {
      WithoutFileOverride ordinaryUser;
      failure = db::ObjectStore::writeDefault([](db::ObjectStore& store) { store.add(note("new")); });
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->domain, db::kStoreErrorDomain);
    EXPECT_FALSE(failure->localizedDescription().empty());
    EXPECT_EQ(base::FileSystem::readBytes(path), before);

    db::Configuration::setDefaultConfiguration(defaultWithNotes());  // closes what was opened
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  }
}
