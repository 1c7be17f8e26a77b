#pragma once
// What the comment bar tells its owner. Every method is optional.
#include <memory>
#include <string>

#include "platform/base/Value.h"

class VQInputTextViewDelegate {
 public:
  virtual ~VQInputTextViewDelegate() = default;
  // A send: the whole text, untrimmed, and the owner's context. Sent before the bar empties.
  virtual void inputTextViewSendContent(const std::string& content, const base::Value& value) {}
  // The more panel's photo tile.
  virtual void inputTextViewPhotoAlbumBtnClick() {}
  // The more panel's camera tile.
  virtual void inputTextViewTakePhotosBtnClick() {}
  // Press-to-talk released inside its button; nothing is recorded, so the voice is always null.
  virtual void inputTextViewSendVoice(const std::shared_ptr<void>& voice) {}
  // A handled text change, after the bar took its new frame.
  virtual void inputTextViewDidChange() {}
};
