/*
 * Picks a role badge's picture and fits the view to it. show chooses the picture for a role, and
 * every later bounds change fits the view to its picture again.
 */
#include "core/ui/VQRoleBadge.h"

namespace VQRoleBadge {

void View::fitToPicture() {
  if (!image()) return;
  const gfx::Size size = image()->size();
  const gfx::Rect box = frame();
  // Returning when the size already matches also ends the refit that setBounds starts through
  // boundsDidChange.
  if (size.width <= 0 || size.height <= 0 || box.size == size) return;
  setBounds({bounds().origin, size});
  // Take the box {10, 20, 60, 20} and a 40 × 16 picture. Anchored right, left = 70 − 40 = 30 and
  // the centre is (50, 30); anchored left, the centre is (30, 30).
  const double left = anchor_ == Anchor::Left ? box.minX() : box.maxX() - size.width;
  setCenter({left + size.width / 2, box.midY()});
}

void View::boundsDidChange(const gfx::Rect& oldBounds) {
  ui::ImageView::boundsDidChange(oldBounds);
  fitToPicture();
}

std::shared_ptr<View> makeView(Anchor anchor, const gfx::Rect& frame) {
  return std::make_shared<View>(frame, anchor);
}

std::optional<std::string> imageName(const std::optional<std::string>& role) {
  if (role == "1") return "information_icon_观察员";
  if (role == "2") return "information_icon_辅导员";
  if (role == "3") return "information_icon_评论员";
  return std::nullopt;
}

void show(View& badge, const std::optional<std::string>& role) {
  const auto name = imageName(role);
  badge.setHidden(!name);
  if (name) {
    badge.setImageNamed(*name);
    badge.fitToPicture();
  } else {
    badge.setImage(nullptr);
  }
}

}  // namespace VQRoleBadge
