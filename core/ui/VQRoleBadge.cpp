#include "core/ui/VQRoleBadge.h"

#include "platform/ui/ImageView.h"

namespace VQRoleBadge {

std::optional<std::string> imageName(const std::optional<std::string>& role) {
  if (role == "1") return "information_icon_观察员";
  if (role == "2") return "information_icon_辅导员";
  if (role == "3") return "information_icon_评论员";
  return std::nullopt;
}

void show(ui::ImageView& badge, const std::optional<std::string>& role) {
  const auto name = imageName(role);
  badge.setHidden(!name);
  if (name) {
    badge.setImageNamed(*name);
  } else {
    badge.setImage(nullptr);
  }
}

}  // namespace VQRoleBadge
