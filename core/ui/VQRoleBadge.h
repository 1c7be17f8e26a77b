#pragma once
// The badge beside a person's name in comment, like and answer rows: the role the server sends with
// the person ("special"). One rule for every row that shows a person.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"

namespace VQRoleBadge {

// Which edge of the box a row lays the badge out in stays put: the left one for a badge after a
// name, the right one for a badge on an avatar's lower corner, so that it lies across the avatar.
enum class Anchor { Left, Right };

// The badge's view. A badge is a word on a tag, so it always takes its picture's own size: whatever
// box a row lays it out in keeps its anchored edge and vertical centre, and the picture is never
// squashed.
class View : public ui::ImageView {
 public:
  View(const gfx::Rect& frame, Anchor anchor) : ui::ImageView(frame), anchor_(anchor) {}

  // Resizes the view to its picture's size around the box's anchored edge and vertical centre.
  void fitToPicture();

 protected:
  void boundsDidChange(const gfx::Rect& oldBounds) override;

 private:
  Anchor anchor_;
};

std::shared_ptr<View> makeView(Anchor anchor, const gfx::Rect& frame = {});

// "1", "2" and "3" name a badge picture; anything else, empty or missing, none.
std::optional<std::string> imageName(const std::optional<std::string>& role);

// Shows the role's badge in the view, or hides and empties it for a person without one (a reused
// row that showed a badge must not keep it).
void show(View& badge, const std::optional<std::string>& role);

}  // namespace VQRoleBadge
