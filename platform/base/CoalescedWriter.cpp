#include "platform/base/CoalescedWriter.h"

#include <cstdlib>
#include <vector>

#include "platform/base/Background.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"

namespace base {
namespace {

// Every writer lives for the process (the stores that own them do); they are flushed at exit and
// at a reset, before the device folder they write into goes.
struct Writers {
  std::mutex mutex;
  std::vector<CoalescedWriter*> all;
};

Writers& writers() {
  static Writers* shared = new Writers;  // lives for the process
  return *shared;
}

void flushAll() {
  std::vector<CoalescedWriter*> all;
  {
    std::lock_guard lock(writers().mutex);
    all = writers().all;
  }
  for (auto* writer : all) writer->flush();
}

void enlist(CoalescedWriter* writer) {
  static const bool hooked = [] {
    std::atexit(flushAll);
    registerReset(ResetStage::Drain, flushAll);
    return true;
  }();
  (void)hooked;
  std::lock_guard lock(writers().mutex);
  writers().all.push_back(writer);
}

}  // namespace

CoalescedWriter::CoalescedWriter(std::function<bool()> write) : write_(std::move(write)) { enlist(this); }

void CoalescedWriter::changed() {
  {
    std::lock_guard lock(mutex_);
    dirty_ = true;
    if (scheduled_) return;
    scheduled_ = true;
  }
  // Posted blocks of this turn are already taken off the queue, so this runs after all of them.
  RunLoop::main().post([this] {
    {
      std::lock_guard lock(mutex_);
      scheduled_ = false;
      if (!dirty_) return;  // flushed meanwhile
    }
    writeInBackground();
  });
}

void CoalescedWriter::writeInBackground() {
  // A background job: the run loop counts it as outstanding until the write is done.
  runInBackground([this] { flush(); });
}

bool CoalescedWriter::flush() {
  std::lock_guard writing(writing_);
  {
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    dirty_ = false;  // a change from here on is written by the next write
    ++writes_;
  }
  const bool ok = write_();
  if (!ok) {
    std::lock_guard lock(mutex_);
    dirty_ = true;
  }
  return ok;
}

void CoalescedWriter::discard() {
  std::lock_guard writing(writing_);
  std::lock_guard lock(mutex_);
  dirty_ = false;
  scheduled_ = false;  // the posted block was dropped with the main queue, or finds nothing to do
}

uint64_t CoalescedWriter::writeCount() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

}  // namespace base
