#pragma once
// The notice screens against the test server: replies queued per action and served in order (the
// last one repeats), the management screens registered, a signed-in user.
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "core/ui/VQBaseNavigationController.h"
#include "features/management/ManagementScreens.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/ScreenHarness.h"

namespace notice_test {

// Notices "from".."from + count - 1" as the list sends them.
inline base::Value notices(int from, int count, bool read = false) {
  base::Value list = base::Value::array();
  for (int n = from; n < from + count; ++n) {
    list.push_back({{"id", std::to_string(n)},
                    {"title", "通知" + std::to_string(n)},
                    {"type_name", "会议通知"},
                    {"time", "1767571200"},
                    {"browsed", read ? "1" : "0"},
                    {"type", 1},
                    {"createby", "p" + std::to_string(n)}});
  }
  return list;
}

inline base::Value ok(const base::Value& data) { return {{"code", 200}, {"msg", ""}, {"data", data}}; }

class NoticeFixture : public ScreenHarness {
 protected:
  NoticeFixture() {
    registerManagementModule();
    signIn("me", "我", "t0k");
  }
  ~NoticeFixture() override { server.stop(); }

  // Requests to the action get the queued replies in order; the last one repeats until another is
  // queued.
  void queue(const std::string& action, base::Value reply) {
    std::lock_guard lock(mutex_);
    auto& replies = replies_[action];
    if (replies.size() == 1 && served_[action]) replies.clear();
    replies.push_back(std::move(reply));
    served_[action] = false;
    server.on(api(action), [this, action](const testing_support::RecordedRequest&) {
      std::lock_guard lock(mutex_);
      auto& queued = replies_[action];
      base::Value next = queued.front();
      if (queued.size() > 1) {
        queued.pop_front();
      } else {
        served_[action] = true;
      }
      return testing_support::Reply::json(next);
    });
  }
  // Shows the screen as the app does: the root of the app's navigation controller (the red bar)
  // on the one tab of a tab bar controller, then settles.
  std::shared_ptr<ui::TabBarController> showOnATab(const std::shared_ptr<ui::ViewController>& root) {
    navigation = ui::NavigationController::withRoot<VQBaseNavigationController>(root);
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({navigation});
    window = showInKeyWindow(tabs);
    settle();
    return tabs;
  }
  std::string form(const std::string& action, size_t index, const std::string& key) const {
    const auto requests = server.requestsTo(api(action));
    return index < requests.size() ? requests[index].formValue(key) : "<none>";
  }
  void tapRow(ui::TableView& table, size_t row) {
    ASSERT_TRUE(driver.tapRow(table, ui::IndexPath::forRow(row, 0))) << row;
    settle();
  }
  // A finger pushes the list up, past its last row.
  void dragToEnd(ui::TableView& table) {
    driver.drag(table, 0, -(table.contentSize().height + 200));
    settle();
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::deque<base::Value>> replies_;
  std::map<std::string, bool> served_;
};

}  // namespace notice_test
