/*
 * Registers the fingerprint login, phone verification and password reset controller classes with
 * the storyboard registry, each under the storyboard and identifier constants its class declares.
 */
#include "core/login/OtherLoginScreens.h"

#include "core/login/VQFingerprintLoginViewController.h"
#include "core/login/VQResetPasswordViewController.h"
#include "core/login/VQVerifyPhoneViewController.h"
#include "platform/ui/Storyboard.h"

void registerOtherLoginScreens() {
  using ui::Storyboard;
  Storyboard::registerScreen<VQFingerprintLoginViewController>(VQFingerprintLoginViewController::kStoryboard,
                                                               VQFingerprintLoginViewController::kIdentifier);
  // Registered unconditionally here, while registerLoginScreens registers this screen only when it
  // is not already present.
  Storyboard::registerScreen<VQVerifyPhoneViewController>(VQVerifyPhoneViewController::kStoryboard,
                                                          VQVerifyPhoneViewController::kIdentifier);
  Storyboard::registerScreen<VQResetPasswordViewController>(VQResetPasswordViewController::kStoryboard,
                                                            VQResetPasswordViewController::kIdentifier);
}
