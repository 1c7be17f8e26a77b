#pragma once
// The personal lists under test: a signed-in user, the lists and the screens they open registered,
// and API actions that answer queued replies in order (the last one repeats).
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "features/activity/ActivityScreens.h"
#include "features/information/InformationScreens.h"
#include "features/organization/OrganizationScreens.h"
#include "features/personal/PersonalRegistration.h"
#include "tests/support/ScreenHarness.h"

// Rows with ids from..from+count-1 ("id", "title" "条目<id>", "type" 1 and any extra fields).
inline base::Value rows(int from, int count, const base::Value& extra = base::Value::object()) {
  base::Value list = base::Value::array();
  for (int n = from; n < from + count; ++n) {
    base::Value row = {{"id", std::to_string(n)}, {"title", "条目" + std::to_string(n)}, {"type", 1}};
    row.update(extra);
    list.push_back(row);
  }
  return list;
}
inline base::Value page(const base::Value& data) { return {{"code", 200}, {"data", data}}; }

class MyListsFixture : public ScreenHarness {
 protected:
  MyListsFixture() {
    signIn();
    registerInformationScreens();
    registerOrganizationScreens();
    registerActivityModule();
    registerMyListsScreens();
  }
  ~MyListsFixture() override { server.stop(); }

  // Replies to the action in this order; the last one answers every later request until more are
  // queued.
  void queue(const std::string& action, base::Value reply) {
    std::lock_guard lock(mutex_);
    auto [it, added] = queues_.try_emplace(action);
    Replies& replies = it->second;
    if (replies.lastServed) replies.pending.clear();
    replies.lastServed = false;
    replies.pending.push_back(std::move(reply));
    if (added) {
      server.on(api(action), [this, action](const testing_support::RecordedRequest&) {
        waitWhileHeld(action);
        std::lock_guard lock(mutex_);
        Replies& replies = queues_[action];
        base::Value reply = replies.pending.front();
        if (replies.pending.size() > 1) replies.pending.pop_front();
        else replies.lastServed = true;
        return testing_support::Reply::json(reply);
      });
    }
  }
  // Requests to the action wait on the server until releaseHeld(), then take their queued reply: an
  // answer that comes while the person already does something else.
  void holdQueued(const std::string& action) {
    std::lock_guard lock(mutex_);
    held_.insert(action);
  }
  std::string lastForm(const std::string& action, const std::string& key) const {
    auto requests = server.requestsTo(api(action));
    return requests.empty() ? std::string("<none>") : requests.back().formValue(key);
  }

  // The screen on top of the navigation controller.
  template <class T>
  std::shared_ptr<T> top() const {
    return std::dynamic_pointer_cast<T>(navigation->topViewController());
  }
  void back() {
    navigation->popViewController(false);
    settle();
  }

 private:
  void waitWhileHeld(const std::string& action) {
    {
      std::lock_guard lock(mutex_);
      if (!held_.contains(action)) return;
    }
    std::unique_lock lock(heldMutex_);
    heldChanged_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
  }

  std::mutex mutex_;
  std::set<std::string> held_;
  struct Replies {
    std::deque<base::Value> pending;
    bool lastServed = false;
  };
  std::map<std::string, Replies> queues_;
};
