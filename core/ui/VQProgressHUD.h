#pragma once
// The one entry to the progress and message overlay: spinners while a request runs, progress rings
// for uploads, and the short success, error and text messages. Every show first applies the shared
// style (black at 0.7 behind white). Mask type 1 (the default) lets touches reach the screen below;
// 2 takes every touch without dimming, for operations that must not be interrupted. Messages that go
// by themselves stay 0.5 s + 0.12 s per character, at most 3.5 s, on the clock.
#include <string>

#include "platform/gfx/Image.h"

class VQProgressHUD {
 public:
  static void sharedView();

  static void show();
  static void showWithMaskType(unsigned maskType);
  static void showStatus(const std::string& status);
  static void showStatus(const std::string& status, double duration);
  static void showWithStatus(const std::string& status);
  static void showWithStatus(const std::string& status, unsigned maskType);
  static void showProgress(float progress, const std::string& status);
  static void showProgress(float progress, const std::string& status, unsigned maskType);
  static void showSuccessWithStatus(const std::string& status);
  static void showErrorWithStatus(const std::string& status);
  static void showImage(gfx::ImagePtr image, const std::string& status);
  static void dismiss();

  // What the overlay shows now ("" when it is hidden) and the last text it showed.
  static bool isVisible();
  static std::string currentStatus();
  static std::string lastMessage();
};
