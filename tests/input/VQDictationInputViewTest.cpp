/*
 * Tests the dictation panel that drives the shared SpeechService recogniser. Tapping the
 * microphone takes over the recogniser and toggles listening. Results are decoded from JSON and
 * passed to a delegate, and every error except the normal end is reported. Speech start, end and
 * volume drive the halo rings and the sounds. The language sheet writes to both the recogniser and
 * VQDictationConfig, and a panel going away releases the recogniser only while it still holds it.
 * SpeechService, VQDictationConfig and ServiceJournal are shared singletons that outlive each
 * panel, so tests seed or clear their state explicitly.
 */
#include <gtest/gtest.h>

#include "input/PulsingHaloView.h"
#include "input/VQDictationConfig.h"
#include "input/VQDictationInputView.h"
#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/SpeechService.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"

namespace {

using services::SpeechService;

// Records delivered texts and error codes in arrival order, so tests can compare whole sequences.
struct RecordingDelegate : VQDictationInputViewDelegate {
  std::vector<std::string> texts;
  std::vector<int> errors;
  void audioInputView(VQDictationInputView&, const std::string& text) override { texts.push_back(text); }
  void audioInputViewOnError(VQDictationInputView&, const services::SpeechError& error) override {
    errors.push_back(error.code);
  }
};

class VQDictationInputViewTest : public ScreenHarness {
 protected:
  // Places the panel across the bottom 40% of a blank screen. With a 667-point screen it starts at
  // y 400.2 and is 266.8 points high. The pump lets the first layout and setup run.
  void SetUp() override {
    screen = showBlank();
    const gfx::Rect bounds = ui::Screen::main().bounds();
    panel = VQDictationInputView::make({0, bounds.height() * 0.6, bounds.width(), bounds.height() * 0.4});
    screen->view()->addSubview(panel);
    panel->setDelegate(delegate);
    driver.pump();
  }

  // Keeps only the journal entries that start with "Sound.play", in the order the sounds were
  // played.
  std::vector<std::string> sounds() const {
    std::vector<std::string> played;
    for (const auto& entry : services::ServiceJournal::shared().entries())
      if (entry.rfind("Sound.play", 0) == 0) played.push_back(entry);
    return played;
  }

  SpeechService& speech = SpeechService::shared();
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<VQDictationInputView> panel;
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

}  // namespace

TEST_F(VQDictationInputViewTest, LaysOutTheMicrophoneHaloLanguageAndCaption) {
  driver.layout();
  const gfx::Rect b = panel->bounds();
  // The microphone is a 72-point square centred in the panel. The language button and the service
  // caption are 60 by 44 points in the bottom corners.
  EXPECT_EQ(panel->audioInputButton()->frame(), (gfx::Rect{(b.width() - 72) / 2, (b.height() - 72) / 2, 72, 72}));
  EXPECT_EQ(panel->halo()->position(), panel->audioInputButton()->center());
  EXPECT_TRUE(panel->halo()->isHidden());
  EXPECT_EQ(panel->halo()->haloLayerNumber(), 5);
  EXPECT_EQ(panel->languageButton()->frame(), (gfx::Rect{0, b.height() - 44, 60, 44}));
  EXPECT_EQ(panel->serviceTitle()->frame(), (gfx::Rect{b.width() - 60, b.height() - 44, 60, 44}));
  EXPECT_EQ(panel->languageButton()->currentTitle(), "普通话");
  EXPECT_EQ(panel->serviceTitle()->text(), SpeechService::kServiceName);
  // The halo sits just behind the microphone.
  const auto& subviews = panel->subviews();
  // The halo placed directly before the microphone among the subviews means it is drawn underneath
  // it.
  const auto mic = std::find(subviews.begin(), subviews.end(), panel->audioInputButton());
  ASSERT_NE(mic, subviews.begin());
  EXPECT_EQ(*(mic - 1), panel->halo());
}

TEST_F(VQDictationInputViewTest, FirstTapTakesOverTheSharedRecogniserAndStartsListening) {
  // These values simulate parameters left behind by an earlier panel. The expected set below has
  // no vad_eos and has the accent back to mandarin, so taking over replaces the parameters rather
  // than merging them.
  speech.setParameter("cantonese", "accent");  // left by an earlier panel
  speech.setParameter("9", "vad_eos");
  EXPECT_FALSE(panel->holdsRecognizer());

  ASSERT_TRUE(driver.tap(panel->audioInputButton()));

  EXPECT_TRUE(speech.isListening());
  const std::map<std::string, std::string> expected = {
      {"domain", "iat"},        {"timeout", "20000"},   {"language", "zh_cn"},         {"accent", "mandarin"},
      {"audio_source", "1"},    {"result_type", "json"}, {"asr_audio_path", "asr.pcm"},
  };
  EXPECT_EQ(speech.recognizerParameters(), expected);
  // The panel itself becomes the recogniser's delegate, which is how the results later reach it.
  EXPECT_EQ(speech.delegate().get(), static_cast<services::SpeechRecognizerDelegate*>(panel.get()));
}

// A second tap stops the listening but keeps the same session, so the session count stays 1. Texts
// sent after the stop still arrive. The final empty result, flagged as last, delivers "" and ends
// the session.
TEST_F(VQDictationInputViewTest, SecondTapStopsListeningButLaterResultsStillArrive) {
  driver.tap(panel->audioInputButton());
  ASSERT_TRUE(speech.deliverText("今天", false));
  driver.tap(panel->audioInputButton());
  EXPECT_FALSE(speech.isListening());
  EXPECT_EQ(speech.sessionCount(), 1);

  ASSERT_TRUE(speech.deliverText("天气", false));
  ASSERT_TRUE(speech.deliverResults(base::Value::array(), true));  // the last, empty result

  EXPECT_EQ(delegate->texts, (std::vector<std::string>{"今天", "天气", ""}));
  EXPECT_TRUE(delegate->errors.empty()) << "the normal end (code 0) is not an error";
  EXPECT_FALSE(speech.isSessionActive());
}

TEST_F(VQDictationInputViewTest, ErrorsOtherThanTheNormalEndReachTheDelegate) {
  driver.tap(panel->audioInputButton());
  speech.deliverError({SpeechService::kErrorNoSpeech, "没有说话"});
  EXPECT_EQ(delegate->errors, std::vector<int>{SpeechService::kErrorNoSpeech});
  // Listening again after the failure starts a new session.
  driver.tap(panel->audioInputButton());
  EXPECT_TRUE(speech.isListening());
  EXPECT_EQ(speech.sessionCount(), 2);
}

TEST_F(VQDictationInputViewTest, ResultKeysAreJoinedInOrderBeforeDecoding) {
  driver.tap(panel->audioInputButton());
  // The service may split one JSON text over several keys of the first dictionary; later
  // dictionaries of the list are not read.
  base::Value first = base::Value::object();
  first[R"({"ws":[{"cw":[{"w":"你)"] = 1;
  first[R"(好"}]}]})"] = 2;
  base::Value second = base::Value::object();
  second[R"({"ws":[{"cw":[{"w":"不读"}]}]})"] = 1;
  speech.deliverResults(base::Value::array({first, second}), false);
  EXPECT_EQ(delegate->texts, std::vector<std::string>{"你好"});
}

TEST_F(VQDictationInputViewTest, StringFromJsonAppendsEveryCandidate) {
  struct Case {
    std::optional<std::string> json;
    std::optional<std::string> text;
  };
  // Each "w" of each "cw" in each "ws" is appended, and candidates without "w" are skipped. A
  // missing input returns nothing, while malformed or empty JSON returns an empty string.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt},
      {R"({"ws":[{"cw":[{"w":"上海"}]},{"cw":[{"w":"天气"}]}]})", "上海天气"},
      {R"({"ws":[{"cw":[{"w":"是"},{"w":"事"}]}]})", "是事"},
      {R"({"ws":[{"cw":[{"sc":0},{"w":"好"}]},{"bg":1}]})", "好"},
      {"{\"ws\":[", ""},
      {"not json", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VQDictationInputView::stringFromJson(c.json), c.text) << c.json.value_or("(none)");
  }
}

// The start of speech shows the halo and plays the turn-on sound. The end hides it and plays the
// turn-off sound, which stays loaded on the panel's player.
TEST_F(VQDictationInputViewTest, SpeechShowsTheHaloAndPlaysTheSounds) {
  driver.tap(panel->audioInputButton());
  services::ServiceJournal::shared().clear();

  speech.deliverBeginOfSpeech();
  EXPECT_FALSE(panel->halo()->isHidden());
  speech.deliverEndOfSpeech();
  EXPECT_TRUE(panel->halo()->isHidden());

  EXPECT_EQ(sounds(), (std::vector<std::string>{"Sound.play MicrophoneTurnOn.mp3", "Sound.play MicrophoneTurnOff.mp3"}));
  ASSERT_TRUE(panel->audioPlayer());
  EXPECT_EQ(panel->audioPlayer()->file().filename(), "MicrophoneTurnOff.mp3");
}

// The rings the panel draws now: the circles in the halo's colour, as (radius, alpha).
std::vector<std::pair<double, double>> drawnRings(VQDictationInputView& panel) {
  gfx::RecordingContext context;
  ui::Renderer::drawView(context, panel);
  std::vector<std::pair<double, double>> rings;
  for (const auto& op : context.operations(gfx::DrawOperation::Kind::FillPath)) {
    const gfx::Color colour = op.paintColor();
    // Matches rings by the halo's base colour with alpha ignored, since alpha changes as each ring
    // fades. The radius is half the path's width.
    if (colour.withAlpha(1) != gfx::Color::rgba(0, 0.455, 0.756)) continue;
    rings.emplace_back(op.path.bounds().width() / 2, colour.alpha());
  }
  return rings;
}

TEST_F(VQDictationInputViewTest, TheHaloPulsesOnTheClock) {
  const double born = base::Clock::shared().now();  // the pulse began with the panel
  driver.tap(panel->audioInputButton());
  speech.deliverBeginOfSpeech();
  // The halo's animation never ends, yet settling must still return.
  ASSERT_TRUE(testing::Driver::settle()) << "the endless pulse does not keep the app from rest";
  driver.layout();

  // Five rings over 5 s: one is born every second and reaches the 80-point rim after 5 s, fading
  // from full to half by a fifth of the way and to nothing at the rim.
  using Rings = std::vector<std::pair<double, double>>;
  struct Moment {
    double at;
    Rings rings;
  };
  const std::vector<Moment> moments = {
      {0.5, {{8, 0.75}}},
      {2.5, {{40, 0.3125}, {24, 0.4375}, {8, 0.75}}},
      {5.5, {{8, 0.75}, {72, 0.0625}, {56, 0.1875}, {40, 0.3125}, {24, 0.4375}}},
      {10.5, {{8, 0.75}, {72, 0.0625}, {56, 0.1875}, {40, 0.3125}, {24, 0.4375}}},  // one period on
  };
  for (const Moment& m : moments) {
    // Times are measured from the panel's birth rather than from now. This keeps each moment on
    // the pulse's own clock even after setup has used up time.
    driver.advance(born + m.at - base::Clock::shared().now());
    const Rings drawn = drawnRings(*panel);
    ASSERT_EQ(drawn.size(), m.rings.size()) << "at " << m.at << " s";
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_NEAR(drawn[i].first, m.rings[i].first, 1e-4) << "ring " << i << " at " << m.at << " s";
      EXPECT_NEAR(drawn[i].second, m.rings[i].second, 1e-4) << "ring " << i << " at " << m.at << " s";
    }
  }

  // Louder speech means fewer rings, born further apart; the end of speech hides them all.
  speech.deliverVolume(6);
  // A volume of 6 gives the minimum of two rings.
  EXPECT_EQ(drawnRings(*panel).size(), 2u);
  speech.deliverEndOfSpeech();
  EXPECT_TRUE(drawnRings(*panel).empty());
}

TEST_F(VQDictationInputViewTest, VolumeSetsTheHaloRingsWithAtLeastTwo) {
  driver.tap(panel->audioInputButton());
  // These cases fit integer volume/3 with a floor of two: 5 gives 2, 14 gives 4 and 30 gives 10.
  const std::vector<std::pair<int, int>> cases = {{0, 2}, {5, 2}, {8, 2}, {9, 3}, {14, 4}, {30, 10}};
  for (const auto& [volume, rings] : cases) {
    speech.deliverVolume(volume);
    EXPECT_EQ(panel->halo()->haloLayerNumber(), rings) << "volume " << volume;
  }
}

TEST_F(VQDictationInputViewTest, LanguageChoiceSetsConfigTitleAndRecogniser) {
  driver.tap(panel->audioInputButton());
  driver.tap(panel->languageButton());
  auto sheet = driver.currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, "选择识别语种");
  EXPECT_EQ(sheet->message, "");
  EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"普通话", "粤语", "河南话", "英语", "取消"}));

  struct Step {
    std::string choice;
    std::string language;
    std::string accent;  // on the recogniser afterwards
  };
  // English sets no accent: the one chosen before stays on the recogniser and in the config.
  const std::vector<Step> steps = {
      {"粤语", "zh_cn", "cantonese"}, {"英语", "en_us", "cantonese"}, {"普通话", "zh_cn", "mandarin"},
      {"河南话", "zh_cn", "henanese"},
  };
  for (const auto& step : steps) {
    // Only the first step finds the sheet still open. Answering a choice closes it, so later steps
    // open it again.
    if (!driver.currentAlert()) driver.tap(panel->languageButton());
    ASSERT_TRUE(driver.answerAlert(step.choice));
    // Advancing a second lets the sheet finish closing before the title and parameters are read.
    driver.advance(1);
    EXPECT_EQ(panel->languageButton()->currentTitle(), step.choice);
    EXPECT_EQ(speech.recognizerParameter("language"), step.language) << step.choice;
    EXPECT_EQ(speech.recognizerParameter("accent"), step.accent) << step.choice;
    EXPECT_EQ(VQDictationConfig::sharedInstance().language(), step.language);
    EXPECT_EQ(VQDictationConfig::sharedInstance().accent(), step.accent);
  }

  // Cancelling keeps the last choice. A new panel reads that choice back from the shared config.
  driver.tap(panel->languageButton());
  ASSERT_TRUE(driver.answerAlert("取消"));
  driver.advance(1);
  EXPECT_EQ(panel->languageButton()->currentTitle(), "河南话");
  // A new panel starts with the chosen language.
  EXPECT_EQ(VQDictationInputView::make()->languageButton()->currentTitle(), "河南话");
}

// A panel not placed on any screen has nothing to present from, so asking for the language shows
// no sheet.
TEST_F(VQDictationInputViewTest, LanguageChoiceShowsNothingWithoutAScreen) {
  auto loose = VQDictationInputView::make({0, 0, 320, 200});
  loose->selectedLanguage();
  EXPECT_FALSE(driver.currentAlert());
}

// Going away ends the session, drops the recogniser's delegate and parameters, and clears the
// panel's own delegate. A late text is then refused outright.
TEST_F(VQDictationInputViewTest, GoingAwayStopsAndLeavesTheRecogniser) {
  driver.tap(panel->audioInputButton());
  panel->viewWillDisappear();
  EXPECT_FALSE(speech.isSessionActive());
  EXPECT_FALSE(speech.delegate());
  EXPECT_TRUE(speech.recognizerParameters().empty());
  EXPECT_FALSE(panel->delegate());
  EXPECT_FALSE(speech.deliverText("迟到", true));
  EXPECT_TRUE(delegate->texts.empty());
}

// Once a second panel has taken over the recogniser, the first panel going away must not stop it
// or clear its parameters. Later texts reach only the new delegate.
TEST_F(VQDictationInputViewTest, APanelGoingAwayLeavesAPanelThatTookOverAlone) {
  driver.tap(panel->audioInputButton());
  auto next = VQDictationInputView::make({0, 0, 320, 200});
  auto nextDelegate = std::make_shared<RecordingDelegate>();
  next->setDelegate(nextDelegate);
  next->startListening();
  EXPECT_EQ(speech.recognizerParameter("domain"), "iat");

  panel->viewWillDisappear();

  EXPECT_TRUE(speech.isListening());
  speech.deliverText("继续", true);
  EXPECT_EQ(nextDelegate->texts, std::vector<std::string>{"继续"});
  EXPECT_TRUE(delegate->texts.empty());
}

// The recogniser still accepts the text after the panel is destroyed, but no delegate receives it.
TEST_F(VQDictationInputViewTest, ARecogniserOutlivingItsPanelFindsItGone) {
  driver.tap(panel->audioInputButton());
  panel->removeFromSuperview();
  panel.reset();
  EXPECT_TRUE(speech.deliverText("没人听", true));
  EXPECT_TRUE(delegate->texts.empty());
}
