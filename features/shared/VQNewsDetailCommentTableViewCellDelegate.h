#pragma once
// What a comment row tells its host. Both calls are optional: the defaults do nothing.
#include <cstdint>

class VQNewsDetailCommentTableViewCell;

class VQNewsDetailCommentTableViewCellDelegate {
 public:
  virtual ~VQNewsDetailCommentTableViewCellDelegate() = default;
  // The like button was tapped.
  virtual void handleLikeClick(VQNewsDetailCommentTableViewCell& /*cell*/) {}
  // The fold button was tapped; the row has already flipped its model's fold flag. The index is the
  // row's tag, which hosts set to the row index.
  virtual void handleShowMoreContentButtonClick(int64_t /*index*/) {}
};
