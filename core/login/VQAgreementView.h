#pragma once
// The user agreement: the server's agreement page in a panel over the whole window, with one button
// to agree. It springs in from above, loads the page once it has arrived, and slides out again when
// told to hide, telling its delegate when it has left the window. A new view is made each time the
// agreement is shown (the nib "VQAgreementView").
#include <memory>

#include "core/login/VQAgreementConfirmDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace ui

class VQAgreementView : public ui::View, public ui::WebViewDelegate {
 public:
  // The spring-in starts the panel this far above the screen (points).
  static constexpr double kPanelStartY = -300;
  static constexpr double kSlideOutDuration = 0.55;

  // A new view as the nib lays it out, set up (awakeFromNib has run).
  static std::shared_ptr<VQAgreementView> make();
  VQAgreementView();
  ~VQAgreementView() override;

  // Outlets (the view tree owns them).
  std::shared_ptr<ui::View> bgView() const { return bgView_.lock(); }
  std::shared_ptr<ui::ImageView> topLineImageView() const { return topLineImageView_.lock(); }
  std::shared_ptr<ui::ImageView> bottomLineImageView() const { return bottomLineImageView_.lock(); }
  std::shared_ptr<ui::WebView> contentWebView() const { return contentWebView_.lock(); }
  std::shared_ptr<ui::ActivityIndicatorView> loadActivity() const { return loadActivity_.lock(); }
  std::shared_ptr<ui::LayoutConstraint> bgViewBottom() const { return bgViewBottom_; }
  std::shared_ptr<ui::View> dimmingView() const { return dimmingView_.lock(); }
  std::shared_ptr<ui::Button> agreeButton() const { return agreeButton_.lock(); }

  void setDelegate(std::weak_ptr<VQAgreementConfirmDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<VQAgreementConfirmDelegate> delegate() const { return delegate_.lock(); }

  // Puts the view on the key window and animates it in; the page loads when the panel has arrived.
  void show();
  // Animates the view out, removes it and then tells the delegate.
  void hidden();
  // The agree button.
  void agreeAgreement();

  // The page's address: the host root + "/download/rule.php".
  static std::string agreementURL();

  void awakeFromNib() override;

  // Web view.
  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const base::Error& error) override;

 private:
  void build();
  void loadAgreementPage();

  std::weak_ptr<ui::View> bgView_;
  std::weak_ptr<ui::ImageView> topLineImageView_;
  std::weak_ptr<ui::ImageView> bottomLineImageView_;
  std::weak_ptr<ui::WebView> contentWebView_;
  std::weak_ptr<ui::ActivityIndicatorView> loadActivity_;
  std::shared_ptr<ui::LayoutConstraint> bgViewBottom_;
  std::weak_ptr<ui::View> dimmingView_;
  std::weak_ptr<ui::Button> agreeButton_;
  std::weak_ptr<VQAgreementConfirmDelegate> delegate_;
};
