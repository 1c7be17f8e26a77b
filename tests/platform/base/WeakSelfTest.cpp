/*
 * Tests WeakSelf callback wrappers that act only while their owning shared_ptr lives, plus
 * ReplyScope generation tickets whose drop silences replies taken earlier. Screen records what
 * reaches it in seen, so each test checks which calls got through after resets, drops and run loop
 * pumps. Every object here comes from make_shared, and weakThis locks back to that same owner.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/RunLoop.h"
#include "platform/base/WeakSelf.h"

namespace {

// The virtual destructor lets Screen derive from Root; whileCurrent<Screen> and guarded<Screen>
// name the derived type their callbacks receive.
struct Root : base::WeakSelf<Root> {
  virtual ~Root() = default;
};

struct Screen : Root {
  std::vector<std::string> seen;
  // Named scopes, each dropped on its own, apart from the object's default reply scope.
  base::ReplyScope pages;
  base::ReplyScope badge;
  void show(const std::string& text) { seen.push_back(text); }

  // With no scope argument the handler belongs to the object's own scope, the one
  // dropPendingReplies drops.
  std::function<void(const std::string&)> replyHandler() {
    return whileCurrent<Screen>([](Screen& self, const std::string& text) { self.show(text); });
  }
  std::function<void(const std::string&)> replyHandler(base::ReplyScope& scope) {
    return whileCurrent<Screen>(scope, [](Screen& self, const std::string& text) { self.show(text); });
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

  // None of these calls may reach the destroyed screen; the test passes by not touching it.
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

TEST(WeakSelf, NamedScopesAreDroppedEachOnItsOwn) {
  auto screen = std::make_shared<Screen>();
  auto olderPage = screen->replyHandler(screen->pages);
  auto olderBadge = screen->replyHandler(screen->badge);
  auto olderDefault = screen->replyHandler();

  screen->pages.drop();  // a refresh of the list: its header's badge still counts
  auto newerPage = screen->replyHandler(screen->pages);
  olderPage("old page");
  newerPage("new page");
  olderBadge("badge");
  olderDefault("default");
  EXPECT_EQ(screen->seen, (std::vector<std::string>{"new page", "badge", "default"}));

  screen->seen.clear();
  screen->dropPendingReplies();  // the object's own scope leaves the named ones alone
  olderDefault("default");
  newerPage("new page");
  olderBadge("badge");
  EXPECT_EQ(screen->seen, (std::vector<std::string>{"new page", "badge"}));

  screen->seen.clear();
  auto orphaned = screen->replyHandler(screen->badge);
  screen.reset();  // a current reply to a screen that is gone
  orphaned("late");
}

TEST(WeakSelf, AScopeOutsideAScreenDropsItsTicketsAndCallables) {
  std::vector<std::string> seen;
  auto scope = std::make_unique<base::ReplyScope>();
  // A ticket records the scope's generation when taken; a default-constructed Ticket is never
  // current.
  const base::ReplyScope::Ticket first = scope->ticket();
  auto firstReply = scope->whileCurrent([&](const std::string& text) { seen.push_back(text); });
  EXPECT_TRUE(first.isCurrent());
  EXPECT_FALSE(base::ReplyScope::Ticket().isCurrent());

  // drop moves to a new generation, so tickets and callables taken before it stop being current
  // while later ones are.
  scope->drop();
  const base::ReplyScope::Ticket second = scope->ticket();
  auto secondReply = scope->whileCurrent([&](const std::string& text) { seen.push_back(text); });
  EXPECT_FALSE(first.isCurrent());
  EXPECT_TRUE(second.isCurrent());
  EXPECT_NE(first.generation(), second.generation());
  firstReply("first");
  secondReply("second");
  EXPECT_EQ(seen, (std::vector<std::string>{"second"}));

  scope.reset();  // its owner is gone: nothing taken from it is current any more
  EXPECT_FALSE(second.isCurrent());
  secondReply("after the scope");
  EXPECT_EQ(seen, (std::vector<std::string>{"second"}));
}

TEST(WeakSelf, GuardedCallsAnswerTheirFallbackOnceTheObjectIsGone) {
  auto screen = std::make_shared<Screen>();
  // Gives seen.size() plus the argument while the screen lives, 1 + 10 = 11 after one show, and
  // the fallback -1 once it is gone.
  std::function<int64_t(int64_t)> count =
      screen->guardedOr<Screen>(int64_t{-1}, [](Screen& self, int64_t extra) {
        return static_cast<int64_t>(self.seen.size()) + extra;
      });
  auto label = std::make_shared<std::string>("label");
  // These free functions take any shared or weak pointer. append changes the string through the
  // lock, so text then reads label!.
  std::function<std::optional<std::string>()> text =
      base::whileAliveOr(label, std::optional<std::string>(), [](const std::string& shown) { return shown; });
  std::function<void(const std::string&)> append =
      base::whileAlive(std::weak_ptr<std::string>(label), [](std::string& shown, const std::string& more) { shown += more; });

  screen->show("a");
  append("!");
  EXPECT_EQ(count(10), 11);
  EXPECT_EQ(text(), "label!");

  screen.reset();
  label.reset();
  EXPECT_EQ(count(10), -1);
  EXPECT_EQ(text(), std::nullopt);
  append("late");
}

TEST(WeakSelf, PostedBlocksRunOnALaterTurnWhileTheObjectLives) {
  auto kept = std::make_shared<Screen>();
  auto dropped = std::make_shared<Screen>();
  // postGuarded queues the block on the main run loop. dropped is released before the pump, so
  // only kept's block runs, and the queued block did not keep dropped alive.
  kept->postGuarded<Screen>([](Screen& self) { self.show("later"); });
  dropped->postGuarded<Screen>([](Screen& self) { self.show("later"); });
  EXPECT_TRUE(kept->seen.empty());  // not on this turn

  std::weak_ptr<Screen> gone = dropped;
  dropped.reset();
  base::RunLoop::main().pump();
  EXPECT_EQ(kept->seen, (std::vector<std::string>{"later"}));
  EXPECT_TRUE(gone.expired());
}

TEST(WeakSelf, AnswersFromAnotherThreadArriveOnTheMainQueueWithCopiesOfTheirArguments) {
  auto screen = std::make_shared<Screen>();
  auto older = base::onMainQueue(screen->replyHandler(screen->pages));
  screen->pages.drop();
  auto newer = base::onMainQueue(screen->replyHandler(screen->pages));
  // onMainQueue copies the argument and posts the call, so later changes to text do not reach the
  // screen. Only newer's ticket is still current when the pump runs it.
  std::thread worker([&] {
    std::string text = "exported";
    older(text);
    newer(text);
    text = "changed after the call";
  });
  worker.join();
  EXPECT_TRUE(screen->seen.empty());  // nothing ran on the worker

  base::RunLoop::main().pump();
  EXPECT_EQ(screen->seen, (std::vector<std::string>{"exported"}));

  // A call queued for a screen destroyed before the pump must do nothing.
  newer("to a screen that is gone");
  screen.reset();
  base::RunLoop::main().pump();
}
