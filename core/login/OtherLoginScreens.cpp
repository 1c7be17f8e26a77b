#include "core/login/OtherLoginScreens.h"

#include "core/login/VQFingerprintLoginViewController.h"
#include "core/login/VQResetPasswordViewController.h"
#include "core/login/VQVerifyPhoneViewController.h"
#include "platform/ui/Storyboard.h"

void registerOtherLoginScreens() {
  ui::Storyboard::registerScreen<VQFingerprintLoginViewController>("Login", "VQFingerprintLoginViewController");
  ui::Storyboard::registerScreen<VQVerifyPhoneViewController>("Login", "VQVerifyPhoneViewController");
  ui::Storyboard::registerScreen<VQResetPasswordViewController>("Login", "VQResetPasswordViewController");
}
