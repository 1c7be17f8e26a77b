#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>

#include "platform/base/CoalescedWriter.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/Wait.h"

using base::CoalescedWriter;
using base::RunLoop;

namespace {

bool settle() {
  return testing_support::waitUntil([] { return RunLoop::main().isIdle(); });
}

// A store of one number whose "file" is another number; each write can be held until released.
struct FakeStore {
  std::mutex mutex;
  int state = 0;
  int file = -1;
  std::atomic<int> writes{0};
  std::atomic<bool> fail{false};
  std::promise<void> started;
  std::shared_future<void> release;  // when valid, a write waits for it after taking its snapshot

  CoalescedWriter writer{[this] {
    int snapshot;
    {
      std::lock_guard lock(mutex);
      snapshot = state;
    }
    if (writes++ == 0) started.set_value();
    if (release.valid()) release.wait();
    if (fail) return false;
    std::lock_guard lock(mutex);
    file = snapshot;
    return true;
  }};

  void set(int value) {
    {
      std::lock_guard lock(mutex);
      state = value;
    }
    writer.changed();
  }
  int onDisk() {
    std::lock_guard lock(mutex);
    return file;
  }
};

}  // namespace

TEST(CoalescedWriter, TheChangesOfOneTurnAreWrittenOnceAfterTheTurn) {
  auto* store = new FakeStore;  // writers live for the process
  for (int i = 1; i <= 7; ++i) store->set(i);
  EXPECT_EQ(store->writes, 0) << "nothing is written inside the turn";
  ASSERT_TRUE(settle());
  EXPECT_EQ(store->writes, 1);
  EXPECT_EQ(store->writer.writeCount(), 1u);
  EXPECT_EQ(store->onDisk(), 7);
  ASSERT_TRUE(settle());
  EXPECT_EQ(store->writes, 1) << "no change, no write";
}

TEST(CoalescedWriter, AChangeMadeWhileAWriteRunsIsWrittenByTheNext) {
  auto* store = new FakeStore;
  std::promise<void> release;
  store->release = release.get_future().share();
  store->set(1);
  RunLoop::main().pump();  // the turn ends: the write starts on a background thread
  store->started.get_future().wait();
  store->set(2);  // the running write has its snapshot already
  release.set_value();
  ASSERT_TRUE(settle());
  EXPECT_EQ(store->onDisk(), 2);
  EXPECT_EQ(store->writes, 2);
}

TEST(CoalescedWriter, FlushWritesWhatIsPendingAndAFailedWriteStaysPending) {
  auto* store = new FakeStore;
  store->set(5);
  store->fail = true;
  EXPECT_FALSE(store->writer.flush());
  EXPECT_EQ(store->onDisk(), -1);
  store->fail = false;
  EXPECT_TRUE(store->writer.flush()) << "tried again";
  EXPECT_EQ(store->onDisk(), 5);
  EXPECT_TRUE(store->writer.flush());
  EXPECT_EQ(store->writes, 2) << "nothing left to write";
  ASSERT_TRUE(settle());
  EXPECT_EQ(store->writes, 2) << "the turn's scheduled write finds it done";
}
