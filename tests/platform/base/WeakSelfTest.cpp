#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WeakSelf.h"

namespace {

struct Root : base::WeakSelf<Root> {
  virtual ~Root() = default;
};

struct Screen : Root {
  std::vector<std::string> seen;
  void show(const std::string& text) { seen.push_back(text); }

  std::function<void(const std::string&)> replyHandler() {
    return whileCurrent<Screen>([](Screen& self, const std::string& text) { self.show(text); });
  }
};

}  // namespace

TEST(WeakSelf, CallbacksRunOnlyWhileTheObjectLives) {
  auto screen = std::make_shared<Screen>();
  std::function<void(const std::string&)> bound = screen->bind(&Screen::show);
  std::function<void(const std::string&)> guarded =
      screen->guarded<Screen>([](Screen& self, const std::string& text) { self.show("guarded " + text); });
  std::function<void(const std::string&)> reply = screen->replyHandler();
  bound("a");
  guarded("b");
  reply("c");
  EXPECT_EQ(screen->seen, (std::vector<std::string>{"a", "guarded b", "c"}));
  EXPECT_EQ(screen->weakThis<Screen>().lock(), screen);

  screen.reset();  // the callbacks outlive their screen and do nothing
  bound("late");
  guarded("late");
  reply("late");
}

TEST(WeakSelf, DroppingPendingRepliesSilencesOnlyTheOlderOnes) {
  auto screen = std::make_shared<Screen>();
  auto older = screen->replyHandler();
  screen->dropPendingReplies();  // a refresh: a new request goes out
  auto newer = screen->replyHandler();
  auto member = screen->bind(&Screen::show);  // not a reply: stays bound

  older("page 2 of the old list");
  newer("page 1");
  member("tap");
  EXPECT_EQ(screen->seen, (std::vector<std::string>{"page 1", "tap"}));
}
