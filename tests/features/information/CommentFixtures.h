#pragma once
// What the detail-page tests share: comment rows as the comment lists send them, a server that pages
// them by sort, the user's way of writing a comment (tap the comment button, type, tap "发送"), and
// the check that every label on show is drawn inside its frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>

#include "core/ui/VQProgressOverlay.h"
#include "core/ui/theme/VQColor.h"
#include "features/information/InformationScreens.h"
#include "platform/base/Value.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/ScreenHarness.h"

namespace comment_fixtures {

// Comments c<from> .. c<from+count-1>, none liked; the text names the sort ("1" by time, "2" by
// popularity) so that a row shows which list it came from.
inline base::Value comments(int from, int count, const std::string& sort = "") {
  base::Value list = base::Value::array();
  for (int n = from; n < from + count; ++n) {
    const std::string id = std::to_string(n);
    list.push_back({{"id", "c" + id}, {"uid", "u" + id}, {"name", "评论人" + id},
                    {"comment", (sort == "2" ? "热评" : sort == "1" ? "新评" : "评论内容") + id},
                    {"praises", "0"}, {"cmt_praise_stauts", "0"}});
  }
  return list;
}

// Where a view's text falls outside its frame, or a label on show has no frame: empty when all is drawn
// right. One-line labels are measured at any width, others at their frame's width; rich labels by the
// rows they draw, unless they clip to their bounds.
inline std::string misdrawnLabels(const ui::View& root) {
  std::string found;
  std::function<void(const ui::View&)> visit = [&](const ui::View& view) {
    if (view.isHidden() || view.alpha() <= 0) return;
    const gfx::Rect frame = view.frame();
    if (const auto* label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty()) {
      const gfx::Size needed = label->sizeThatFits({frame.width(), 0});
      if (frame.width() <= 0 || frame.height() <= 0) found += "\"" + label->text() + "\" has no frame; ";
      else if (needed.width > std::ceil(frame.width()) + 0.5 || needed.height > std::ceil(frame.height()) + 0.5)
        found += "\"" + label->text() + "\" overflows its frame; ";
    }
    if (const auto* rich = dynamic_cast<const ui::RichTextLabel*>(&view); rich && rich->textLayout()) {
      const auto& lines = rich->textLayout()->lines();
      const size_t shown = rich->numberOfLines() > 0 ? std::min<size_t>(lines.size(), rich->numberOfLines()) : lines.size();
      const double bottom = shown ? lines[shown - 1].bounds().maxY() : 0;
      if (!rich->clipsToBounds() && bottom > frame.height() + 0.5)
        found += "\"" + rich->attributedText().plainText().substr(0, 30) + "\" runs below its frame; ";
    }
    for (const auto& child : view.subviews()) visit(*child);
  };
  visit(root);
  return found;
}

// A detail-page test: a signed-in user, the screens registered, and comment lists of `commentTotal`
// comments on both the news and the activity paths, paged by ten.
class DetailPageTest : public ScreenHarness {
 protected:
  void SetUp() override {
    signIn();
    registerInformationScreens();
    const std::string body = "<html><body><p>正文</p></body></html>";
    for (const char* action : {"News/WebDetail", "Activities/WebDetail"}) {
      server.reply(api(action), testing_support::Reply::text(body, "text/html"));
    }
    serveComments("News/CmtList");
    serveComments("Activities/CmtList");
  }

  void serveComments(const std::string& action) {
    server.on(api(action), [this](const testing_support::RecordedRequest& r) {
      const int page = std::stoi(r.formValue("page_index"));
      const int count = std::max(0, std::min(10, commentTotal.load() - (page - 1) * 10));
      auto reply = testing_support::Reply::json(
          {{"code", 200}, {"data", comments((page - 1) * 10, count, r.formValue("type"))}});
      if (page > 1) reply.delaySeconds = laterPageDelay.load();
      return reply;
    });
  }

  // The first answer of a page can land after the first settle (the page asks only once it is laid
  // out on screen): waits for it, then settles what it started.
  void loaded(const std::function<bool()>& condition) {
    ASSERT_TRUE(testing::Driver::waitUntil(condition));
    settle();
  }

  // Scrolls to the end of the list, which asks for the next page, and back to the top.
  void loadMore(ui::ScrollView& list) {
    driver.scrollBy(list, 100000);
    driver.scrollBy(list, -100000);
  }

  // Writes a comment as a person does: the comment button, the keyboard, "发送"; then settles.
  void writeComment(const std::string& commentButtonTitle, const std::string& text) {
    ASSERT_TRUE(driver.tap(commentButtonTitle)) << commentButtonTitle;
    settle();
    ASSERT_TRUE(driver.typeText(text));
    ASSERT_TRUE(driver.tap("发送"));
    settle();
  }
  // Replies to a row: a tap on its author's name opens the overlay, already aimed at that comment.
  void reply(const std::string& author, const std::string& text) {
    ASSERT_TRUE(driver.tap(author)) << author;
    settle();
    ASSERT_TRUE(driver.typeText(text));
    ASSERT_TRUE(driver.tap("发送"));
    settle();
  }
  // Unsent text on the comment button: "「草稿」" and the text in grey 999 with the mark alone in the
  // theme colour, as the button draws it; emptied, the button draws the empty title in grey.
  void checkDraftMark(ui::Button& commentButton, const std::string& firstTitle, const std::string& emptyTitle) {
    auto drawnTitle = [&] {
      gfx::RecordingContext context;
      ui::Renderer::drawView(context, commentButton);
      const auto texts = context.operations(gfx::DrawOperation::Kind::DrawText);
      EXPECT_EQ(texts.size(), 1u);
      return texts.empty() ? gfx::AttributedString() : texts.front().text;
    };
    ASSERT_TRUE(driver.tap(firstTitle)) << firstTitle;
    settle();
    ASSERT_TRUE(driver.typeText("好文"));
    ASSERT_TRUE(driver.tap("取消"));
    settle();
    const gfx::AttributedString draft = drawnTitle();
    EXPECT_EQ(draft.string(), "「草稿」好文");
    for (size_t i = 0; i < draft.length(); ++i) {
      EXPECT_EQ(draft.attributesAt(i).foregroundColor, i < 4 ? VQColor::themeColor() : VQColor::color999()) << i;
      EXPECT_EQ(draft.attributesAt(i).font, commentButton.titleLabel().font()) << i;
    }

    ASSERT_TRUE(driver.tap("「草稿」好文"));
    settle();
    ASSERT_TRUE(driver.clearText());
    ASSERT_TRUE(driver.tap("取消"));
    settle();
    const gfx::AttributedString empty = drawnTitle();
    EXPECT_EQ(empty.string(), emptyTitle);
    EXPECT_EQ(empty.attributesAt(0).foregroundColor, VQColor::color999());
  }
  // The text of the error the overlay showed last; "<no error>" when its last showing was no error.
  static std::string shownError() {
    const auto& overlay = VQProgressOverlay::shared();
    return overlay.kind() == VQProgressOverlay::Kind::Error ? overlay.status() : "<no error>";
  }
  std::string lastField(const std::string& action, const std::string& key) const {
    const auto sent = server.requestsTo(api(action));
    return sent.empty() ? "" : sent.back().formValue(key);
  }

  std::atomic<int> commentTotal = 10;
  std::atomic<double> laterPageDelay = 0;
};

}  // namespace comment_fixtures
