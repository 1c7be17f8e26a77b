/*
 * Builds the dictation panel's subviews and drives the process-wide speech service through them.
 * initRecognizer binds the service on the first start or language choice, makes this panel its
 * delegate and copies the shared config's language and accent onto it. The recogniser then calls
 * back to show or hide the halo, play the sounds, set the ring count from the volume, and hand
 * decoded text or errors to the panel's delegate. viewWillDisappear releases the service only
 * while this panel is still its delegate.
 */
#include "input/VQDictationInputView.h"

#include <algorithm>

#include "input/PulsingHaloView.h"
#include "input/VQDictationConfig.h"
#include "platform/gfx/Image.h"
#include "platform/services/AudioPlayer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ResponderChain.h"
#include "platform/ui/ViewController.h"

namespace {

// Five rings of radius 80 over 5 seconds give a new ring every second, until the volume callback
// changes the count, which never drops below two.
constexpr int kHaloLayers = 5;
constexpr double kHaloRadius = 80;
constexpr double kHaloDuration = 5;
constexpr int kMinimumHaloLayers = 2;
constexpr double kCaptionFontSize = 13;

gfx::Color captionGrey() { return gfx::Color::white(0.631, 1); }

struct LanguageChoice {
  const char* title;
  std::string language;
  std::optional<std::string> accent;  // none: English keeps the accent chosen before
};

// Sheet order; each title equals what languageTitle returns for the same language and accent, so
// the button's title after a choice matches the one a new panel would compute from the config.
std::vector<LanguageChoice> languageChoices() {
  return {{"普通话", VQDictationConfig::chinese(), VQDictationConfig::mandarin()},
          {"粤语", VQDictationConfig::chinese(), VQDictationConfig::cantonese()},
          {"河南话", VQDictationConfig::chinese(), VQDictationConfig::henanese()},
          {"英语", VQDictationConfig::english(), std::nullopt}};
}

}  // namespace

// connectActions needs the panel already held by a shared_ptr, so it runs here; a panel built only
// by the constructor has buttons that do nothing.
std::shared_ptr<VQDictationInputView> VQDictationInputView::make(const gfx::Rect& frame) {
  auto panel = std::make_shared<VQDictationInputView>(frame);
  panel->connectActions();
  return panel;
}

VQDictationInputView::VQDictationInputView(const gfx::Rect& frame) : ui::View(frame) { initialize(); }

VQDictationInputView::~VQDictationInputView() = default;

// The buttons may outlive the panel (whoever holds one), so their actions hold it weakly.
void VQDictationInputView::connectActions() {
  audioInputButton_->addAction(
      ui::ControlEventTouchUpInside,
      guarded<VQDictationInputView>([](VQDictationInputView& self, ui::Control&) { self.audioInputButtonClick(); }));
  languageButton_->addAction(
      ui::ControlEventTouchUpInside,
      guarded<VQDictationInputView>([](VQDictationInputView& self, ui::Control&) { self.selectedLanguage(); }));
}

void VQDictationInputView::initialize() {
  audioInputButton_ = ui::Button::make(ui::ButtonType::Custom);
  audioInputButton_->setImage(gfx::Image::named(kMicrophoneImage));
  addSubview(audioInputButton_);

  auto halo = std::make_shared<PulsingHaloView>(kHaloLayers, kHaloRadius, kHaloDuration,
                                                gfx::Color::rgba(0, 0.455, 0.756, 1));
  halo->setHidden(true);
  insertSubviewBelow(halo, audioInputButton_.get());
  halo_ = halo;

  languageButton_ = ui::Button::make(ui::ButtonType::Custom);
  languageButton_->setTitleColor(captionGrey());
  languageButton_->titleLabel().setFont(gfx::Font::systemFont(kCaptionFontSize));
  auto& config = VQDictationConfig::sharedInstance();
  const std::string title = languageTitle(config.language(), config.accent());
  if (!title.empty()) languageButton_->setTitle(title);
  addSubview(languageButton_);

  serviceTitle_ = std::make_shared<ui::Label>();
  serviceTitle_->setText(services::SpeechService::kServiceName);
  serviceTitle_->setFont(gfx::Font::systemFont(kCaptionFontSize));
  serviceTitle_->setTextColor(captionGrey());
  addSubview(serviceTitle_);
}

// Examples: (chinese, cantonese) gives the Cantonese title, chinese with an unknown accent gives
// "", and english gives its title whatever the accent, since English ignores it.
std::string VQDictationInputView::languageTitle(const std::string& language, const std::string& accent) {
  if (language == VQDictationConfig::chinese()) {
    if (accent == VQDictationConfig::cantonese()) return "粤语";
    if (accent == VQDictationConfig::henanese()) return "河南话";
    if (accent == VQDictationConfig::mandarin()) return "普通话";
    return {};
  }
  if (language == VQDictationConfig::english()) return "英语";
  return {};
}

void VQDictationInputView::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Rect b = bounds();
  audioInputButton_->setFrame({(b.width() - kMicrophoneSide) / 2, (b.height() - kMicrophoneSide) / 2, kMicrophoneSide,
                               kMicrophoneSide});
  if (auto halo = halo_.lock()) halo->setPosition(audioInputButton_->center());
  serviceTitle_->setFrame({b.width() - kCornerWidth, b.height() - kCornerHeight, kCornerWidth, kCornerHeight});
  languageButton_->setFrame({0, b.height() - kCornerHeight, kCornerWidth, kCornerHeight});
}

// --- The recogniser.

void VQDictationInputView::initRecognizer() {
  // Only the first call takes the service and wipes its parameters; later calls, such as after a
  // language choice, keep what is set and only refresh the delegate, timeout and language.
  if (!speechRecognizer_) {
    speechRecognizer_ = &services::SpeechService::shared();
    // The recogniser is shared: whatever an earlier panel left on it goes.
    speechRecognizer_->setParameter("", "params");
    speechRecognizer_->setParameter("iat", "domain");
  }
  // Set on every call so this panel becomes the callback target again even if another panel took
  // the service meanwhile; this needs the panel to be shared-owned.
  speechRecognizer_->setDelegate(
      std::static_pointer_cast<services::SpeechRecognizerDelegate>(sharedThis<VQDictationInputView>()));
  speechRecognizer_->setParameter("20000", "timeout");
  const auto& config = VQDictationConfig::sharedInstance();
  // Chinese sends both language and accent; English sends only the language, so the accent already
  // on the service stays; any other language sends neither.
  if (config.language() == VQDictationConfig::chinese()) {
    speechRecognizer_->setParameter(config.language(), "language");
    speechRecognizer_->setParameter(config.accent(), "accent");
  } else if (config.language() == VQDictationConfig::english()) {
    speechRecognizer_->setParameter(config.language(), "language");
  }
}

void VQDictationInputView::audioInputButtonClick() {
  if (speechRecognizer_ && speechRecognizer_->isListening()) {
    stopListening();
  } else {
    startListening();
  }
}

void VQDictationInputView::startListening() {
  if (!speechRecognizer_) initRecognizer();
  // Any session still running is cancelled before the start parameters are applied and listening
  // begins again.
  speechRecognizer_->cancel();
  speechRecognizer_->setParameter("1", "audio_source");
  speechRecognizer_->setParameter("json", "result_type");
  speechRecognizer_->setParameter("asr.pcm", "asr_audio_path");
  speechRecognizer_->startListening();
}

void VQDictationInputView::stopListening() {
  if (speechRecognizer_) speechRecognizer_->stopListening();
}

void VQDictationInputView::viewWillDisappear() {
  auto& recognizer = speechRecognizer_ ? *speechRecognizer_ : services::SpeechService::shared();
  // Only the recogniser's current target may stop it: a later panel may have taken it over.
  const bool ours = recognizer.delegate().get() == static_cast<services::SpeechRecognizerDelegate*>(this);
  // The comparison above works on this panel's recogniser-delegate base, the same subobject
  // initRecognizer handed to setDelegate.
  if (ours) {
    recognizer.stopListening();
    recognizer.cancel();
    recognizer.setDelegate({});
    recognizer.setParameter("", "params");
  }
  // Dropped whether or not the service was ours, so no later result or error reaches the owner.
  delegate_.reset();
}

// --- Callbacks.

void VQDictationInputView::onBeginOfSpeech() {
  if (auto halo = halo_.lock()) halo->setHidden(false);
  playSound(kSoundOn);
}

void VQDictationInputView::onEndOfSpeech() {
  if (auto halo = halo_.lock()) halo->setHidden(true);
  playSound(kSoundOff);
}

void VQDictationInputView::onVolumeChanged(int volume) {
  // Integer division with a floor: volumes 0 to 8 give 2 rings, 15 gives 5, 30 gives 10.
  if (auto halo = halo_.lock()) halo->setHaloLayerNumber(std::max(volume / 3, kMinimumHaloLayers));
}

void VQDictationInputView::onError(const services::SpeechError& error) {
  if (error.code == 0) return;  // listening ended normally
  if (auto target = delegate()) target->audioInputViewOnError(*this, error);
}

void VQDictationInputView::onResults(const base::Value& results, bool isLast) {
  std::string joined;
  // A result is expected as an array whose first element is an object; that object's keys,
  // concatenated in its iteration order, form the JSON text to decode. Any other shape leaves the
  // text empty, and the delegate still receives an empty piece.
  if (results.is_array() && !results.empty() && results.front().is_object()) {
    for (const auto& item : results.front().items()) joined += item.key();
  }
  const std::string text = stringFromJson(joined).value_or("");
  if (auto target = delegate()) target->audioInputView(*this, text);
}

std::optional<std::string> VQDictationInputView::stringFromJson(const std::optional<std::string>& json) {
  if (!json) return std::nullopt;
  const base::Value parsed = base::Value::parse(*json, nullptr, /*allow_exceptions=*/false);
  std::string text;
  if (parsed.is_discarded()) return text;
  const base::Value* words = base::member(parsed, "ws");
  if (!words || !words->is_array()) return text;
  // Every candidate of every word is appended, not just the first:
  // {"ws":[{"cw":[{"w":"a"}]},{"cw":[{"w":"b"},{"w":"c"}]}]} gives "abc". Words without a "cw"
  // array and non-string "w" values are skipped.
  for (const auto& word : *words) {
    const base::Value* candidates = base::member(word, "cw");
    if (!candidates || !candidates->is_array()) continue;
    for (const auto& candidate : *candidates) {
      const base::Value* w = base::member(candidate, "w");
      if (w && w->is_string()) text += w->get<std::string>();
    }
  }
  return text;
}

// --- Sounds.

void VQDictationInputView::playSound(const std::string& name) {
  auto player = services::AudioPlayer::withResource(name, kSoundType);
  if (!player) return;  // a sound that cannot be loaded is not played
  audioPlayer_ = player;
  audioPlayer_->play();
}

// --- Language.

void VQDictationInputView::selectedLanguage() {
  auto presenter = ui::ResponderChain::viewControllerOf(shared_from_this());
  if (!presenter) return;
  auto sheet = ui::AlertController::make(kLanguageSheetTitle, "", ui::AlertControllerStyle::ActionSheet);
  for (const auto& choice : languageChoices()) {
    sheet->addAction(ui::AlertAction::make(choice.title, ui::AlertButtonStyle::Default,
                                           guarded<VQDictationInputView>([choice](VQDictationInputView& self, ui::AlertAction&) {
                                             self.chooseLanguage(choice.title, choice.language, choice.accent);
                                           })));
  }
  sheet->addAction(ui::AlertAction::make("取消", ui::AlertButtonStyle::Cancel));
  presenter->presentViewController(sheet, true);
}

void VQDictationInputView::chooseLanguage(const std::string& title, const std::string& language,
                                          const std::optional<std::string>& accent) {
  auto& config = VQDictationConfig::sharedInstance();
  config.setLanguage(language);
  if (accent) config.setAccent(*accent);
  languageButton_->setTitle(title);
  // Pushes the new choice to the service at once, binding it first if this panel had not yet done
  // so.
  initRecognizer();
}
