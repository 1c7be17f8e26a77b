#pragma once
// The voice dictation panel shown in place of the keyboard: a round microphone button in the middle
// with a pulsing halo behind it while speech is heard, a language button at the bottom left and a
// caption naming the speech service at the bottom right. A tap on the microphone starts or stops
// listening on the speech service's shared recogniser; every result it reports is decoded to plain
// text and handed to the delegate. Two short sounds mark the begin and the end of speech.
//
// The owner sets the panel as a text view's input view, becomes its delegate, and sends
// viewWillDisappear() when it lets the panel go (that detaches it from the shared recogniser).
#include <memory>
#include <optional>
#include <string>

#include "input/VQDictationInputViewDelegate.h"
#include "platform/services/SpeechService.h"
#include "platform/ui/View.h"

namespace services {
class AudioPlayer;
}
namespace ui {
class Button;
class Label;
}  // namespace ui
class PulsingHaloView;

class VQDictationInputView : public ui::View, public services::SpeechRecognizerDelegate {
 public:
  static constexpr double kMicrophoneSide = 72;
  static constexpr double kCornerWidth = 60;
  static constexpr double kCornerHeight = 44;
  static constexpr const char* kMicrophoneImage = "edit_voiceinput";
  static constexpr const char* kSoundOn = "MicrophoneTurnOn";
  static constexpr const char* kSoundOff = "MicrophoneTurnOff";
  static constexpr const char* kSoundType = "mp3";
  static constexpr const char* kLanguageSheetTitle = "选择识别语种";

  // Makes a panel and runs its set-up (the recogniser is taken on first use). Panels are made
  // here: the buttons' actions need the panel as a shared object.
  static std::shared_ptr<VQDictationInputView> make(const gfx::Rect& frame = {});
  explicit VQDictationInputView(const gfx::Rect& frame = {});
  ~VQDictationInputView() override;

  void setDelegate(std::weak_ptr<VQDictationInputViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<VQDictationInputViewDelegate> delegate() const { return delegate_.lock(); }

  void startListening();
  void stopListening();
  // The owner lets the panel go: recognition stops and is cancelled, the panel leaves the shared
  // recogniser (its parameters are cleared) and forgets its own delegate.
  void viewWillDisappear();

  // The text of one result {"ws":[{"cw":[{"w":"…"}, …]}, …]}: every "w" in order, joined without
  // separators. None for no input; empty for a text that is not JSON.
  static std::optional<std::string> stringFromJson(const std::optional<std::string>& json);
  // The language button's title for the config's language and accent ("" when it names none).
  static std::string languageTitle(const std::string& language, const std::string& accent);

  std::shared_ptr<ui::Button> audioInputButton() const { return audioInputButton_; }
  std::shared_ptr<ui::Button> languageButton() const { return languageButton_; }
  std::shared_ptr<ui::Label> serviceTitle() const { return serviceTitle_; }
  std::shared_ptr<PulsingHaloView> halo() const { return halo_.lock(); }
  // The player of the last sound (held so that it plays to its end).
  std::shared_ptr<services::AudioPlayer> audioPlayer() const { return audioPlayer_; }
  bool holdsRecognizer() const { return speechRecognizer_ != nullptr; }

  // The microphone button and the language button.
  void audioInputButtonClick();
  void selectedLanguage();

  void layoutSubviews() override;

  // The recogniser's callbacks.
  void onBeginOfSpeech() override;
  void onEndOfSpeech() override;
  void onVolumeChanged(int volume) override;
  void onError(const services::SpeechError& error) override;
  void onResults(const base::Value& results, bool isLast) override;
  void onCancel() override {}

 private:
  void initialize();
  void connectActions();
  void initRecognizer();
  void chooseLanguage(const std::string& title, const std::string& language, const std::optional<std::string>& accent);
  void playSound(const std::string& name);

  std::weak_ptr<VQDictationInputViewDelegate> delegate_;
  std::shared_ptr<ui::Button> audioInputButton_;
  std::shared_ptr<ui::Button> languageButton_;
  std::shared_ptr<ui::Label> serviceTitle_;
  std::weak_ptr<PulsingHaloView> halo_;
  services::SpeechService* speechRecognizer_ = nullptr;  // the process-wide recogniser, not owned
  std::shared_ptr<services::AudioPlayer> audioPlayer_;
};
