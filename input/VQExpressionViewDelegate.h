#pragma once
// What the emoji keyboard reports to its owner. Every method is optional: an owner overrides the
// ones it cares for, and the keyboard asks the delegate whether it answers before sending.
#include <string>

class VQExpressionViewDelegate {
 public:
  virtual ~VQExpressionViewDelegate() = default;

  // An emoji key was entered; the text is its code, such as "[哈哈]".
  virtual void expressionViewInputEmoji(const std::string& emojiCode) {}
  // The delete key was entered.
  virtual void expressionViewDeleteBtnClick() {}
  // The send key was tapped.
  virtual void expressionViewSendMessage() {}
  // The add button was tapped.
  virtual void expressionViewAddEmojiBtnClick() {}
};
