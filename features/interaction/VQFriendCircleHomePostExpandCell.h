#pragma once
// The last row of a post whose comments are folded: "查看全部N条评论", which opens the post.
#include <functional>
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
}

class VQFriendCircleHomePostExpandCell : public ui::TableViewCell {
 public:
  static constexpr const char* kCellId = "VQFriendCircleHomePostExpandCell";
  static const char* getCellId() { return kCellId; }
  static std::shared_ptr<VQFriendCircleHomePostExpandCell> getInstance();

  VQFriendCircleHomePostExpandCell();
  const std::shared_ptr<ui::Button>& expandButton() const { return expandButton_; }
  std::function<void()> expandCellClickBlock;
  void initPeroperty();
  void expandButtonClick();
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Button> expandButton_;
};
