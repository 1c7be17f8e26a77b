/*
 * A static front over the shared VQProgressOverlay. Each show first re-applies the house style
 * through sharedView, then forwards a kind, a text, a mask type and, for messages that go by
 * themselves, a duration. Spinners and progress rings stay until dismiss. Text, success, error and
 * image messages go after displayDurationForString of their text, unless showStatus is given its
 * own duration.
 */
#include "core/ui/VQProgressHUD.h"

#include "core/ui/VQProgressOverlay.h"

namespace {

using Kind = VQProgressOverlay::Kind;
constexpr unsigned kDefaultMask = VQProgressOverlay::MaskTypeNone;

// Styling again on every show keeps the black-and-white look if something else changed the
// overlay's colours, and after a reset has made a fresh overlay.
VQProgressOverlay& styled() {
  VQProgressHUD::sharedView();
  return VQProgressOverlay::shared();
}

// The time comes from the text: a two-character message stays 0.5 + 2 × 0.12 = 0.74 s.
void showTransient(Kind kind, const std::string& status, gfx::ImagePtr image = nullptr) {
  styled().show(kind, status, kDefaultMask, std::move(image), 0, VQProgressOverlay::displayDurationForString(status));
}

}  // namespace

void VQProgressHUD::sharedView() {
  auto& overlay = VQProgressOverlay::shared();
  overlay.setHudBackgroundColor(gfx::Color::rgba(0, 0, 0, 0.7));
  overlay.setHudForegroundColor(gfx::Color::whiteColor());
}

void VQProgressHUD::show() { showWithMaskType(kDefaultMask); }
void VQProgressHUD::showWithMaskType(unsigned maskType) { styled().show(Kind::Spinner, "", maskType); }
void VQProgressHUD::showStatus(const std::string& status) { showTransient(Kind::Text, status); }
void VQProgressHUD::showStatus(const std::string& status, double duration) {
  styled().show(Kind::Text, status, kDefaultMask, nullptr, 0, duration);
}
void VQProgressHUD::showWithStatus(const std::string& status) { showWithStatus(status, kDefaultMask); }
void VQProgressHUD::showWithStatus(const std::string& status, unsigned maskType) {
  styled().show(Kind::Spinner, status, maskType);
}
void VQProgressHUD::showProgress(float progress, const std::string& status) {
  showProgress(progress, status, kDefaultMask);
}
void VQProgressHUD::showProgress(float progress, const std::string& status, unsigned maskType) {
  styled().show(Kind::Progress, status, maskType, nullptr, progress);
}
void VQProgressHUD::showSuccessWithStatus(const std::string& status) { showTransient(Kind::Success, status); }
void VQProgressHUD::showErrorWithStatus(const std::string& status) { showTransient(Kind::Error, status); }
void VQProgressHUD::showImage(gfx::ImagePtr image, const std::string& status) {
  showTransient(Kind::Image, status, std::move(image));
}
// Hides whatever is shown, whoever showed it, and drops any pending self-dismiss with it.
void VQProgressHUD::dismiss() { VQProgressOverlay::shared().dismiss(); }

bool VQProgressHUD::isVisible() { return VQProgressOverlay::shared().isVisible(); }
std::string VQProgressHUD::currentStatus() {
  auto& overlay = VQProgressOverlay::shared();
  return overlay.isVisible() ? overlay.status() : std::string();
}
std::string VQProgressHUD::lastMessage() { return VQProgressOverlay::shared().lastMessage(); }
