#pragma once
// The progress and message overlay: one window for the process, over the screens, showing a spinner,
// a progress ring, a success or error mark or an image, each with an optional text. A later show
// replaces what an earlier one showed and one dismiss hides it, whoever showed it. Mask type 1 lets
// touches reach the screens below; the others take every touch (3 and 4 also dim the screen).
// Messages that go by themselves are dismissed on the clock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Image.h"
#include "platform/ui/Window.h"

namespace base {
class Timer;
}
namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
}  // namespace ui

class VQProgressOverlay : public ui::Window {
 public:
  enum class Kind { Spinner, Progress, Success, Error, Image, Text };
  enum MaskType : unsigned { MaskTypeNone = 1, MaskTypeClear = 2, MaskTypeBlack = 3, MaskTypeGradient = 4 };
  static constexpr double kLevel = ui::Window::kLevelStatusBar + 1;

  // Made on first use and kept for the process.
  static VQProgressOverlay& shared();
  explicit VQProgressOverlay(const gfx::Rect& frame);
  ~VQProgressOverlay() override;

  // How long a message that goes by itself stays: 0.5 s + 0.12 s per character (UTF-16 unit), at
  // most 3.5 s.
  static double displayDurationForString(const std::string& text);

  void setHudBackgroundColor(const gfx::Color& color);
  void setHudForegroundColor(const gfx::Color& color);
  gfx::Color hudBackgroundColor() const { return hudBackground_; }
  gfx::Color hudForegroundColor() const { return hudForeground_; }

  // Shows; a duration dismisses it after that many seconds on the clock.
  void show(Kind kind, const std::string& status, unsigned maskType, gfx::ImagePtr image = nullptr,
            float progress = 0, std::optional<double> duration = std::nullopt);
  void dismiss();

  bool isVisible() const { return !isHidden(); }
  Kind kind() const { return kind_; }
  const std::string& status() const { return status_; }
  unsigned maskType() const { return maskType_; }
  float progress() const { return progress_; }
  gfx::ImagePtr image() const { return image_; }
  // When the shown message goes by itself (clock time), if it does.
  std::optional<double> dismissTime() const { return dismissTime_; }
  // The last non-empty text the overlay showed; it stays readable after the overlay went.
  const std::string& lastMessage() const { return lastMessage_; }
  // How many shows there were: whoever showed the overlay can tell later whether another show took
  // it over since, and leave that one up.
  uint64_t showCount() const { return showCount_; }

  std::string debugDetails() const override;

 private:
  void build();
  void layoutHud();

  gfx::Color hudBackground_ = gfx::Color::white(1, 0.8);
  gfx::Color hudForeground_ = gfx::Color::blackColor();
  Kind kind_ = Kind::Spinner;
  std::string status_;
  std::string lastMessage_;
  unsigned maskType_ = MaskTypeNone;
  float progress_ = 0;
  gfx::ImagePtr image_;
  std::optional<double> dismissTime_;
  uint64_t showCount_ = 0;
  std::shared_ptr<base::Timer> dismissTimer_;
  std::shared_ptr<ui::View> hud_;
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::ActivityIndicatorView> spinner_;
  std::shared_ptr<ui::View> ring_;
};
