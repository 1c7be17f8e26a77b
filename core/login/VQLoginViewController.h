#pragma once
// The password login screen ("LoginViewController" of the storyboard "Login"): user name and
// password, the user agreement of the current version before the first login of that version, a
// token from "Login", the user from "User/UserInfo", the credentials kept in the keychain for later
// fingerprint unlocks, the one-time fingerprint offer, then the delegate hears of the login. It also
// shows the server's notice line at the bottom and opens the phone verification for a forgotten
// password.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/login/VQAgreementConfirmDelegate.h"
#include "core/ui/VQBaseViewController.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/TextField.h"

namespace net {
class HttpTask;
class RequestOperation;
}
namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class ScrollView;
}  // namespace ui

class VQLoginDelegate;

class VQLoginViewController : public VQBaseViewController,
                              public ui::TextFieldDelegate,
                              public VQAgreementConfirmDelegate {
 public:
  static constexpr const char* kStoryboard = "Login";
  static constexpr const char* kIdentifier = "LoginViewController";
  static constexpr size_t kUsernameMaxLength = 20;  // UTF-16 units
  static constexpr size_t kPasswordMaxLength = 18;  // UTF-16 units
  static constexpr double kKeyboardDistance = 130;

  VQLoginViewController();
  ~VQLoginViewController() override;

  // The bundle pictures the screen shows, for decoding them ahead (gfx::preloadNamedImages).
  static std::vector<std::string> bundlePictures();

  // Outlets (the view tree owns them).
  std::shared_ptr<ui::ScrollView> scrollView() const { return scrollView_.lock(); }
  std::shared_ptr<ui::TextField> usernameField() const { return usernameField_.lock(); }
  std::shared_ptr<ui::TextField> paswordField() const { return paswordField_.lock(); }
  std::shared_ptr<ui::Button> checkBoxBtn() const { return checkBoxBtn_.lock(); }
  std::shared_ptr<ui::Button> forgetPasswordBtn() const { return forgetPasswordBtn_.lock(); }
  std::shared_ptr<ui::Button> loginBtn() const { return loginBtn_.lock(); }
  std::shared_ptr<ui::Label> remindLabel() const { return remindLabel_.lock(); }
  std::shared_ptr<ui::ImageView> logoView() const { return logoView_.lock(); }
  std::shared_ptr<ui::LayoutConstraint> avatarSize() const { return avatarSize_; }
  std::shared_ptr<ui::LayoutConstraint> avatarTopDistance() const { return avatarTopDistance_; }
  std::shared_ptr<ui::LayoutConstraint> avatarBottomDistance() const { return avatarBottomDistance_; }
  std::shared_ptr<ui::LayoutConstraint> remindLabelBottom() const { return remindLabelBottom_; }

  // The fields' current texts; none before the form is made.
  std::optional<std::string> username() const;
  std::optional<std::string> password() const;

  // Made on first use (small, white); every read starts it turning.
  std::shared_ptr<ui::ActivityIndicatorView> loginIndicator();
  // Idle (no login running): the login button is enabled.
  bool isBusy() const;

  // The notice line's request, from the view's loading on (finished once its answer was handled).
  std::shared_ptr<net::RequestOperation> hotlineOperation() const { return hotlineOperation_; }

  void setLoginDelegate(std::weak_ptr<VQLoginDelegate> delegate) { loginDelegate_ = std::move(delegate); }
  std::shared_ptr<VQLoginDelegate> loginDelegate() const { return loginDelegate_.lock(); }

  // Actions.
  void login();
  void rememberAction();
  void toVerifyPhone();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Text-field delegate: the input limits and the return key.
  bool shouldChangeCharactersInRange(ui::TextField& field, base::Range range, const std::string& replacement) override;
  bool textFieldShouldReturn(ui::TextField& field) override;

  // Agreement view delegate.
  bool respondsToConfirmAgreementView() const override { return true; }
  bool respondsToAgreementViewDidHidden() const override { return true; }
  void confirmAgreementView(VQAgreementView& view) override;
  void agreementViewDidHidden(VQAgreementView& view) override;

 private:
  void buildForm();
  void queryHotline();
  void showHotline(const std::string& body);
  void applyScreenMode();
  void configureUI();
  void configureField(ui::TextField& field, const char* iconName);
  void startObservingEditing();
  void showAgreementView();
  void requestForUserToken();
  void handleTokenReply(const base::Value& reply);
  void requestForUserInfo();
  void handleUserReply(const base::Value& reply);
  void showTouchIDSettingViewCompletion(std::function<void()> completion);
  void finishBusy();
  // The failure block of the two login requests.
  std::function<void(const std::shared_ptr<net::HttpTask>&, const base::Error&)> transportFailure();

  std::weak_ptr<ui::ScrollView> scrollView_;
  std::weak_ptr<ui::TextField> usernameField_;
  std::weak_ptr<ui::TextField> paswordField_;
  std::weak_ptr<ui::Button> checkBoxBtn_;
  std::weak_ptr<ui::Button> forgetPasswordBtn_;
  std::weak_ptr<ui::Button> loginBtn_;
  std::weak_ptr<ui::Label> remindLabel_;
  std::weak_ptr<ui::ImageView> logoView_;
  std::shared_ptr<ui::LayoutConstraint> avatarSize_;
  std::shared_ptr<ui::LayoutConstraint> avatarTopDistance_;
  std::shared_ptr<ui::LayoutConstraint> avatarBottomDistance_;
  std::shared_ptr<ui::LayoutConstraint> remindLabelBottom_;

  std::shared_ptr<ui::ActivityIndicatorView> loginIndicator_;
  std::shared_ptr<net::RequestOperation> hotlineOperation_;
  std::weak_ptr<VQLoginDelegate> loginDelegate_;
  std::shared_ptr<void> beginEditingObserver_;
  std::shared_ptr<void> endEditingObserver_;
};
