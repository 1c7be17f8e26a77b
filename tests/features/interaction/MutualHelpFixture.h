/*
 * Builds replies for the mutual-help screens as the test server sends them: category rows as raw
 * JSON text, numbered question and answer rows, and one question-detail reply. MutualHelpTest
 * signs in and registers the interaction screens before any test runs, so screens opened through
 * openList find their routes and a session. Tests then read back what the screens sent with
 * lastField and lastHasField, which both look only at the latest request to an action.
 */
#pragma once
// What the mutual-help screen tests share: a signed-in user, the interaction screens registered,
// question rows and answer rows as the server sends them, and the list opened as the hub opens it.
#include <gtest/gtest.h>

#include <string>

#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQMutuallyViewController.h"
#include "platform/base/Value.h"
#include "tests/support/ScreenHarness.h"

namespace mutual_help {

// Two category rows as raw JSON text, both pointing at the same "Help/List" action and differing
// only in id, name and type.
inline const char* kTypes = R"([{"id": "1", "name": "学习交流", "ca": "Help/List", "type": "1"},
                                {"id": "2", "name": "工作生活", "ca": "Help/List", "type": "2"}])";

// Questions q<from> .. q<from+count-1>, titled "问题<n>", none solved, each with n answers.
inline base::Value questions(int from, int count) {
  base::Value list = base::Value::array();
  for (int n = from; n < from + count; ++n) {
    list.push_back({{"id", "q" + std::to_string(n)}, {"title", "问题" + std::to_string(n)}, {"tags", "0"},
                    {"cmt", n}, {"updatedt", "1767600000"}, {"stick", "0"}, {"content", ""}});
  }
  return list;
}

// Answers a<n> .. a<from+count-1>, each by user u<n> with no praises. A count of zero or less
// gives an empty array, as in questions.
inline base::Value answers(int from, int count) {
  base::Value list = base::Value::array();
  for (int n = from; n < from + count; ++n) {
    const std::string id = std::to_string(n);
    list.push_back({{"id", "a" + id}, {"uid", "u" + id}, {"name", "回答人" + id}, {"comment", "回答" + id},
                    {"praises", "0"}, {"cmt_praise_stauts", "0"}});
  }
  return list;
}

// A full detail reply for question q1 with code 200. Tags, button and content can be overridden so
// a test can vary only the field it checks.
inline base::Value question(const std::string& tags = "0", const std::string& button = "1",
                            const std::string& content = "问题的描述") {
  return {{"code", 200},
          {"data",
           {{"id", "q1"}, {"title", "怎么做笔记？"}, {"content", content}, {"tags", tags}, {"time", "2026-01-05 08:00"},
            {"name", "王同志"}, {"favicon", ""}, {"is_special", "2"}, {"button", button}}}};
}

// Fixture for the mutual-help tests. SetUp signs in before registering the screens, so every
// screen a test opens already has a signed-in user.
class MutualHelpTest : public ScreenHarness {
 protected:
  void SetUp() override {
    signIn();
    registerInteractionScreens();
  }

  // The configure callback sets the title before the screen loads, and settle lets its first
  // requests be answered before the test looks at the list.
  std::shared_ptr<VQMutuallyViewController> openList(const std::string& title = "互帮互助") {
    auto list = open<VQMutuallyViewController>(VQMutuallyViewController::kStoryboard,
                                               VQMutuallyViewController::kIdentifier,
                                               [&](VQMutuallyViewController& s) { s.setTitle(title); });
    settle();
    return list;
  }

  std::string lastField(const std::string& action, const std::string& key) const {
    const auto sent = server.requestsTo(api(action));
    return sent.empty() ? "<none>" : sent.back().formValue(key);
  }
  // Scans the latest request's form pairs by name, so a field that was sent with an empty value
  // still counts as present.
  bool lastHasField(const std::string& action, const std::string& key) const {
    const auto sent = server.requestsTo(api(action));
    if (sent.empty()) return false;
    for (const auto& [name, value] : sent.back().form) {
      if (name == key) return true;
    }
    return false;
  }
};

}  // namespace mutual_help
