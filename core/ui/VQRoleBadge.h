#pragma once
// The badge beside a person's name in comment, like and answer rows: the role the server sends with
// the person ("special"). One rule for every row that shows a person.
#include <optional>
#include <string>

namespace ui {
class ImageView;
}

namespace VQRoleBadge {

// "1", "2" and "3" name a badge picture; anything else, empty or missing, none.
std::optional<std::string> imageName(const std::optional<std::string>& role);

// Shows the role's badge in the view, or hides and empties it for a person without one (a reused
// row that showed a badge must not keep it).
void show(ui::ImageView& badge, const std::optional<std::string>& role);

}  // namespace VQRoleBadge
