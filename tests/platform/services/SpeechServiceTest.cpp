/*
 * Exercises the shared speech recognizer in two ways. One is its parameter table, which the key
 * "params" with an empty value wipes. The other is its session lifecycle, in which each deliver
 * call forwards an event to the delegate only while a session is live and returns whether it did.
 * Heard logs every callback as text, so a test can compare the whole sequence at once.
 */
#include <gtest/gtest.h>

#include "platform/services/SpeechService.h"

namespace {

using services::SpeechService;

// Each callback becomes one string in arrival order; results carry a "last" marker and the value's
// JSON dump.
struct Heard : services::SpeechRecognizerDelegate {
  std::vector<std::string> events;
  void onBeginOfSpeech() override { events.push_back("begin"); }
  void onEndOfSpeech() override { events.push_back("end"); }
  void onVolumeChanged(int v) override { events.push_back("volume " + std::to_string(v)); }
  void onError(const services::SpeechError& e) override { events.push_back("error " + std::to_string(e.code)); }
  void onResults(const base::Value& r, bool last) override {
    events.push_back(std::string("results ") + (last ? "last " : "") + r.dump());
  }
  void onCancel() override { events.push_back("cancel"); }
};

}  // namespace

TEST(SpeechServiceTest, ParamsWithAnEmptyValueClearsEveryParameter) {
  auto& speech = SpeechService::shared();
  speech.setParameter("iat", "domain");
  speech.setParameter("zh_cn", "language");
  EXPECT_EQ(speech.recognizerParameter("domain"), "iat");
  // The key "params" is special: an empty value empties the whole table instead of being stored.
  speech.setParameter("", "params");
  EXPECT_TRUE(speech.recognizerParameters().empty());
  EXPECT_EQ(speech.recognizerParameter("domain"), std::nullopt);
  speech.setParameter("", "language");  // an empty value elsewhere is a value
  EXPECT_EQ(speech.recognizerParameter("language"), "");
}

TEST(SpeechServiceTest, ASessionDeliversUntilItsLastResultThenRefuses) {
  auto& speech = SpeechService::shared();
  auto heard = std::make_shared<Heard>();
  speech.setDelegate(heard);

  EXPECT_FALSE(speech.deliverBeginOfSpeech()) << "nothing is heard before listening";
  ASSERT_TRUE(speech.startListening());
  // A second start while a session runs is refused.
  EXPECT_FALSE(speech.startListening());
  EXPECT_TRUE(speech.deliverBeginOfSpeech());
  EXPECT_TRUE(speech.deliverVolume(12));
  // Stopping ends the volume reports, but the end-of-speech and result events still reach the
  // delegate.
  speech.stopListening();
  EXPECT_FALSE(speech.deliverVolume(3)) << "no volume once recording stopped";
  EXPECT_TRUE(speech.deliverEndOfSpeech());
  EXPECT_TRUE(speech.deliverResults(base::Value::array(), true));
  // After the last result the session is over, so this text is refused. The expected log has no
  // entry for it and closes with an error of code 0.
  EXPECT_FALSE(speech.deliverText("late", true));

  EXPECT_EQ(heard->events, (std::vector<std::string>{"begin", "volume 12", "end", "results last []", "error 0"}));
}

TEST(SpeechServiceTest, CancelEndsTheSessionAndErrorsEndItToo) {
  auto& speech = SpeechService::shared();
  auto heard = std::make_shared<Heard>();
  speech.setDelegate(heard);
  // With no session running, cancel produces no callback, so only one "cancel" appears in the log
  // below.
  speech.cancel();  // nothing running: nothing heard
  speech.startListening();
  speech.cancel();
  EXPECT_FALSE(speech.isSessionActive());
  speech.startListening();
  // An error ends the session just as cancel does.
  EXPECT_TRUE(speech.deliverError({20001, "网络连接发生异常"}));
  EXPECT_FALSE(speech.isSessionActive());
  EXPECT_EQ(heard->events, (std::vector<std::string>{"cancel", "error 20001"}));
  EXPECT_EQ(speech.sessionCount(), 2);
}

TEST(SpeechServiceTest, ATextIsWrappedInTheServicesResultShape) {
  // resultsForText builds a one-element array whose single key is JSON text holding the words at
  // ws[0].cw[0].w. The embedded quote checks that the key is escaped and still parses.
  const base::Value results = SpeechService::resultsForText("你好\"呀");
  ASSERT_TRUE(results.is_array());
  ASSERT_EQ(results.size(), 1u);
  ASSERT_EQ(results[0].size(), 1u);
  const base::Value words = base::Value::parse(results[0].items().begin().key());
  EXPECT_EQ(words["ws"][0]["cw"][0]["w"], "你好\"呀");
}
