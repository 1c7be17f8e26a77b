#pragma once
// The full-screen comment overlay on the key window. Hidden while idle; beginEditing shows it,
// raises the keyboard and rests the panel on it; ending the edit hides it again. The typed text
// survives between edits as unsent text (text()). It knows nothing of comments: the host decides
// what a send means, and marks a reply by setting a placeholder before beginEditing.
#include <memory>
#include <optional>
#include <string>

#include "features/shared/VQNewsCommentTextView.h"
#include "features/shared/VQNewsCommentViewDelegate.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
}

namespace ui {
class Button;
}

class VQNewsCommentView : public ui::View {
 public:
  VQNewsCommentView();
  ~VQNewsCommentView() override;

  static std::shared_ptr<VQNewsCommentView> initialization();
  static std::shared_ptr<VQNewsCommentView> initializationWithDelegate(std::weak_ptr<VQNewsCommentViewDelegate> delegate);

  std::shared_ptr<VQNewsCommentTextView> textView;
  std::weak_ptr<VQNewsCommentViewDelegate> delegate;

  // The committed (unsent) text; empty until the first edit ends.
  const std::string& text() const { static const std::string kEmpty; return committed_ ? *committed_ : kEmpty; }
  const std::string& placeholder() const { return placeholder_; }

  void beginEditing();
  void endEditing();
  void setPlaceholder(const std::string& placeholder);
  void setTitle(const std::string& title);
  // Stores and shows a text that differs from the committed one; the delegate hears of it.
  void setText(const std::string& text);
  // Stops observing the keyboard and leaves the window.
  void reduction();

  // A detail page's comment button opening a new overlay for the delegate while the page shows, and
  // doing nothing once the page went away and the overlay with it.
  static std::shared_ptr<VQNewsCommentView> attachToButton(std::weak_ptr<VQNewsCommentViewDelegate> delegate,
                                                           ui::Button& commentButton);
  static void detachFromButton(const std::shared_ptr<VQNewsCommentView>& overlay, ui::Button* commentButton);

  void keyboardWillShow(const base::Notification& notification);
  void keyboardWillHide(const base::Notification& notification);

 private:
  void build();
  // Ends the edit and hides the overlay, keeping the hint (a send reads it afterwards).
  void endEdit();
  void movePanel(double y, const base::Notification& notification);

  std::optional<std::string> committed_;  // none until the first text: a first empty text still counts
  std::string placeholder_;
  std::shared_ptr<ui::Button> outsideButton_;
  base::NotificationCenter::Token willShowToken_;
  base::NotificationCenter::Token willHideToken_;
};
