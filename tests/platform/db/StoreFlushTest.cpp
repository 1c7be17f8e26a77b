// When the store makes the file reach the disk: a file made at this open holds nothing to lose and
// is set up without flushes (each costs milliseconds at launch); from then on, and for a file that
// existed, the store flushes as a WAL file with synchronous=NORMAL does, at every checkpoint.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/ObjectStore.h"
#include "tests/platform/db/StoreFixture.h"

using db_test::Note;
using db_test::note;

namespace {

// The engine's files seen through a layer that counts the flushes of the files under one folder and
// notes the files opened there. Without shared memory the engine cannot keep a WAL.
class FlushCounter {
 public:
  explicit FlushCounter(std::filesystem::path folder, bool sharedMemory = true)
      : folder_(std::move(folder).string()), sharedMemory_(sharedMemory) {
    active_ = this;
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "lumora-flush-counter";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = nullptr;
    vfs_.xOpen = &FlushCounter::open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FlushCounter() {
    sqlite3_vfs_unregister(&vfs_);
    active_ = nullptr;
  }
  FlushCounter(const FlushCounter&) = delete;
  FlushCounter& operator=(const FlushCounter&) = delete;

  int flushes() const { return flushes_; }
  bool opened(const std::string& suffix) const {
    for (const std::string& name : opened_) {
      if (name.ends_with(suffix)) return true;
    }
    return false;
  }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool counted;
  };

  static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<File*>(file);
    wrapper->base.pMethods = nullptr;
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    wrapper->counted = name && std::string(name).starts_with(active_->folder_);
    if (wrapper->counted) active_->opened_.emplace_back(name);
    const int rc = active_->real_->xOpen(active_->real_, name, wrapper->real, flags, outFlags);
    if (wrapper->real->pMethods) {
      active_->methods_ = *wrapper->real->pMethods;
      active_->methods_.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
      active_->methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return real(f)->pMethods->xRead(real(f), b, n, o);
      };
      active_->methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return real(f)->pMethods->xWrite(real(f), b, n, o);
      };
      active_->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
        return real(f)->pMethods->xTruncate(real(f), s);
      };
      active_->methods_.xSync = [](sqlite3_file* f, int flags) {
        if (reinterpret_cast<File*>(f)->counted) ++active_->flushes_;
        return real(f)->pMethods->xSync(real(f), flags);
      };
      active_->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
        return real(f)->pMethods->xFileSize(real(f), s);
      };
      active_->methods_.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
      active_->methods_.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
      active_->methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) {
        return real(f)->pMethods->xCheckReservedLock(real(f), r);
      };
      active_->methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
      };
      active_->methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
      active_->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
      };
      active_->methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
      };
      active_->methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
      };
      active_->methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
      active_->methods_.xShmUnmap = [](sqlite3_file* f, int remove) {
        return real(f)->pMethods->xShmUnmap(real(f), remove);
      };
      active_->methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return real(f)->pMethods->xFetch(real(f), o, n, p);
      };
      active_->methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return real(f)->pMethods->xUnfetch(real(f), o, p);
      };
      if (!active_->sharedMemory_) active_->methods_.iVersion = 1;
      wrapper->base.pMethods = &active_->methods_;
    }
    return rc;
  }

  static inline FlushCounter* active_ = nullptr;
  std::string folder_;
  bool sharedMemory_;
  std::vector<std::string> opened_;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  int flushes_ = 0;
};

std::string journalMode(const std::filesystem::path& path) {
  sqlite3* database = nullptr;
  sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database, "PRAGMA journal_mode", -1, &statement, nullptr);
  std::string mode;
  if (sqlite3_step(statement) == SQLITE_ROW) mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(database);
  return mode;
}

}  // namespace

TEST(StoreFlush, ANewFileIsSetUpUnflushedThenEveryFileIsFlushedAtItsCheckpoints) {
  struct Case {
    const char* name;
    bool fileExists;
  };
  for (const Case& c : {Case{"new file", false}, Case{"existing file", true}}) {
    SCOPED_TRACE(c.name);
    const auto path = db_test::storePath();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    if (c.fileExists) db::ObjectStore::open(db_test::configuration());

    FlushCounter counter(path.parent_path());
    auto store = db::ObjectStore::open(db_test::configuration());
    // Opening writes nothing to an existing file, and makes a new one without waiting for the disk.
    EXPECT_EQ(counter.flushes(), 0);
    ASSERT_FALSE(store->write([&] { store->add(note("kept", "text")); }));
    // Closing the last connection copies the WAL into the file: flushed unless flushing is off.
    store.reset();
    EXPECT_GT(counter.flushes(), 0);

    EXPECT_EQ(journalMode(path), "wal");
    store = db::ObjectStore::open(db_test::configuration());
    const auto kept = store->objectForPrimaryKey<Note>("kept");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text, "text");
  }
}

TEST(StoreFlush, ANewFileWithoutWalKeepsItsJournalOnTheDisk) {
  const auto path = db_test::storePath();
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path.string() + suffix);
  FlushCounter counter(path.parent_path(), false);
  auto store = db::ObjectStore::open(db_test::configuration());
  EXPECT_FALSE(counter.opened("-wal"));
  // Each commit goes through a journal file, flushed before the file changes, so that a crash in
  // the middle of one can be rolled back.
  const int before = counter.flushes();
  ASSERT_FALSE(store->write([&] { store->add(note("kept", "text")); }));
  EXPECT_TRUE(counter.opened("-journal"));
  EXPECT_GT(counter.flushes(), before);
  EXPECT_EQ(journalMode(path), "delete");
}
