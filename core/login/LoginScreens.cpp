#include "core/login/LoginScreens.h"

#include "core/login/VQAgreementView.h"
#include "core/login/VQLoginViewController.h"
#include "core/login/VQUserHelper.h"
#include "core/login/VQVerifyPhoneViewController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Storyboard.h"

void registerLoginScreens() {
  // Making the login state wires the HTTP client's 1003 replies to the forced logout.
  VQUserHelper::sharedInstance();
  ui::Storyboard::registerScreen<VQLoginViewController>(VQLoginViewController::kStoryboard,
                                                        VQLoginViewController::kIdentifier);
  // The forgotten-password button needs the phone verification even where its own registration
  // (registerOtherLoginScreens) has not run.
  if (!ui::Storyboard::exists(VQVerifyPhoneViewController::kStoryboard, VQVerifyPhoneViewController::kIdentifier))
    ui::Storyboard::registerScreen<VQVerifyPhoneViewController>(VQVerifyPhoneViewController::kStoryboard,
                                                                VQVerifyPhoneViewController::kIdentifier);
  ui::Nib::registerNib("VQAgreementView", [] { return std::vector<std::shared_ptr<ui::View>>{VQAgreementView::make()}; });
}
