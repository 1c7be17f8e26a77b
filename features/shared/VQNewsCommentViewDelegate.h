#pragma once
// What the comment overlay tells its host. Both calls are optional: the defaults do nothing.
#include <string>

class VQNewsCommentView;

class VQNewsCommentViewDelegate {
 public:
  virtual ~VQNewsCommentViewDelegate() = default;
  // The committed text changed: an edit ended, or the host set a different text.
  virtual void commentViewChangeText(VQNewsCommentView& /*view*/, const std::string& /*text*/) {}
  // The send button was tapped. The edit has ended: text() holds the final text and placeholder()
  // still the hint of that edit (non-empty marks a reply).
  virtual void commentViewTriggerSend(VQNewsCommentView& /*view*/) {}
};
