/*
 * Fills the navigation hook that builds a QR scanner: each call makes a new scanner whose
 * completion passes a read code on to the given callback and drops a cancel.
 */
#include "media/VQQRScannerSegues.h"

#include "core/ui/VQSegues.h"
#include "media/VQQRScannerViewController.h"

void installQRScannerForSegues() {
  VQSegues::Hooks::shared().makeQRScanner = [](std::function<void(const std::string&)> onCode) {
    auto scanner = VQQRScannerViewController::make();
    scanner->setCompletionWithBlock([onCode = std::move(onCode)](const std::optional<std::string>& text) {
      // A cancel (no text) has nothing to look up.
      if (text && onCode) onCode(*text);
    });
    return std::static_pointer_cast<ui::ViewController>(scanner);
  };
}
