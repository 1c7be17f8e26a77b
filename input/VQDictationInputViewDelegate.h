#pragma once
// What the dictation panel reports to the view that owns the text: each piece of recognised text,
// and recognition failures.
#include <string>

namespace services {
struct SpeechError;
}
class VQDictationInputView;

class VQDictationInputViewDelegate {
 public:
  virtual ~VQDictationInputViewDelegate() = default;

  // A piece of recognised text (possibly empty), to go in where the caret stands.
  virtual void audioInputView(VQDictationInputView& panel, const std::string& speechInput) = 0;
  // Recognition failed (never for code 0, the normal end of listening).
  virtual void audioInputViewOnError(VQDictationInputView& panel, const services::SpeechError& error) = 0;
};
