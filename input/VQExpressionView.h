#pragma once
// The emoji keyboard: the 32 built-in emoticons in pages of three rows of nine keys, a delete key on
// every page, a page control and a send key. Pressing a key shows a preview bubble with the emoji's
// name; lifting the finger on a key enters it. The keyboard never edits text itself: it hands the
// emoji's code ("[哈哈]") or the delete key to its delegate, which edits its own text.
// Made from the nib "VQExpressionView" (registered by registerInput()).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/VQExpressionViewDelegate.h"
#include "input/VQMyScrollViewDelegate.h"
#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class PageControl;
class ScrollView;
}  // namespace ui
class VQMyScrollView;

class VQExpressionView : public ui::View, public VQMyScrollViewDelegate {
 public:
  static constexpr const char* kNibName = "VQExpressionView";
  static constexpr int kGridTag = 101;
  static constexpr int kDeleteKeyTag = 999;
  static constexpr int kEmojiKeyTagBase = 200;
  static constexpr int kKeysPerPage = 27;   // three rows of nine, the last slot used or not
  static constexpr int kEmojiPerPage = 26;  // a page's emoji before its delete key
  static constexpr int kKeysPerRow = 9;
  static constexpr const char* kDeleteKeyImage = "DeleteEmoticonBtn";
  // The panel's own height as the nib lays it out.
  static constexpr double kLayoutHeight = 216;

  // Loads the keyboard, builds its keys and puts it just below the host's bottom edge (out of
  // sight), the screen's width wide, as a subview of the host.
  static std::shared_ptr<VQExpressionView> getInstance(const std::shared_ptr<ui::View>& hostView);
  // Loads and builds without placing it; the caller sets the frame.
  static std::shared_ptr<VQExpressionView> getInstance();

  // The nib's objects, laid out but without keys.
  VQExpressionView();
  ~VQExpressionView() override;

  void setExpressionView_delegate(std::weak_ptr<VQExpressionViewDelegate> delegate) {
    expressionView_delegate_ = std::move(delegate);
  }
  std::shared_ptr<VQExpressionViewDelegate> expressionView_delegate() const { return expressionView_delegate_.lock(); }

  // The send key: grey and untouchable while the text holds nothing but white space and line
  // ends, blue and touchable otherwise.
  void changeSendBtnStatus(const std::string& text);
  // The send key's title (normal state).
  void setSendBtnText(const std::string& text);
  // Whether the text is one of the 32 emoji codes.
  static bool isEmojiString(const std::string& text);
  // The bundle pictures of the keys: the 32 emoticons in table order, then the delete key's.
  static std::vector<std::string> keyPictures();

  // The keys' lists, position for position: the emoji codes and images in table order, with an
  // empty entry where a delete key stands.
  const std::vector<std::optional<std::string>>& symbolArray() const { return symbolArray_; }
  const std::vector<gfx::ImagePtr>& itemArray() const { return itemArray_; }
  int numberOfPages() const { return pages_; }

  // Outlets (the view tree owns them).
  std::shared_ptr<VQMyScrollView> showExpressionListScrollView() const { return showExpressionListScrollView_.lock(); }
  std::shared_ptr<ui::PageControl> myPageControl() const { return myPageControl_.lock(); }
  std::shared_ptr<ui::ScrollView> manageExpressionScrollView() const { return manageExpressionScrollView_.lock(); }
  std::shared_ptr<ui::View> sendBGView() const { return sendBGView_.lock(); }
  std::shared_ptr<ui::Button> sendButton() const { return sendButton_.lock(); }
  // The preview bubble while one shows.
  std::shared_ptr<ui::View> emojiDetailView() const { return emojiDetailView_; }

  // Actions of the nib's buttons.
  void sendButtonClick();
  void addExpressionButtonClick();
  // A key entered: the delete key or the emoji of the key's tag.
  void expressionIconClick(const ui::View& key);

  // The grid's touches.
  void handleMyScrollViewTouchesBegan(gfx::Point point) override;
  void handleMyScrollViewTouchesMoved(gfx::Point point) override;
  void handleMyScrollViewTouchesEnded(gfx::Point point) override;
  void handleMyScrollViewTouchesCanCelled(gfx::Point point) override;
  // Page tracking.
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

  // Touches on the panel outside its controls stop here.
  void touchesBegan(const ui::Touch& touch) override {}

 private:
  // Builds the keys and decodes their 32 pictures when the panel is made (the keyboard is never
  // rebuilt).
  void loadKeys();
  void build();
  void fillLists();
  void buildKeys();
  void updatePage(ui::ScrollView& scrollView);
  std::shared_ptr<ui::View> keyAt(gfx::Point point) const;
  void creatEmojiDetailView(const ui::View& key);
  void deleteEmojiDetailView();

  std::vector<std::optional<std::string>> symbolArray_;
  std::vector<gfx::ImagePtr> itemArray_;
  int pages_ = 0;
  std::shared_ptr<ui::View> emojiDetailView_;
  std::weak_ptr<VQExpressionViewDelegate> expressionView_delegate_;
  std::weak_ptr<VQMyScrollView> showExpressionListScrollView_;
  std::weak_ptr<ui::PageControl> myPageControl_;
  std::weak_ptr<ui::ScrollView> manageExpressionScrollView_;
  std::weak_ptr<ui::View> sendBGView_;
  std::weak_ptr<ui::Button> sendButton_;
};
