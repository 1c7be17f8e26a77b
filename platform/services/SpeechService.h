#pragma once
// The speech-recognition service. At start-up its utility is created once with a parameter text of
// "key=value" pairs separated by commas (the application id as "appid=..."), and the service's own
// log output can be switched off.
//
// It is also the one shared recogniser of the process: parameters set by key ("params" set to ""
// clears them all), one callback target, and a listening session (start, stop, cancel). The
// simulated phone has no microphone: what the recogniser hears is delivered by a test or the
// console through the deliver... calls, which reach the callback target on the main thread as the
// real service's callbacks would. A session runs from start until its last result, an error or a
// cancel; stopping ends the recording but results still arrive until the last one.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"

namespace services {

struct SpeechError {
  int code = 0;  // 0: listening ended normally
  std::string description;
};

// The recogniser's callbacks; a target overrides the ones it answers.
class SpeechRecognizerDelegate {
 public:
  virtual ~SpeechRecognizerDelegate() = default;
  virtual void onBeginOfSpeech() {}
  virtual void onEndOfSpeech() {}
  // The input level, 0 to 30.
  virtual void onVolumeChanged(int volume) {}
  // The session ended: code 0 normally, anything else a failure.
  virtual void onError(const SpeechError& error) {}
  // A list of result dictionaries whose keys are the JSON texts of the recognised words.
  virtual void onResults(const base::Value& results, bool isLast) {}
  virtual void onCancel() {}
};

class SpeechService {
 public:
  // The name the service shows to users.
  static constexpr const char* kServiceName = "语音云";
  static constexpr int kErrorNoSpeech = 10118;

  static SpeechService& shared();

  // --- Start-up.
  // Creates the service's utility from the parameter text, e.g. "appid=39104856". A second call
  // replaces the parameters, as re-creating the utility does.
  void createUtility(const std::string& parameters);
  bool hasUtility() const { return utilityParameters_.has_value(); }
  const std::optional<std::string>& utilityParameters() const { return utilityParameters_; }
  // One parameter of the utility's text ("appid"), or "" when it is not there.
  std::string parameter(const std::string& key) const;

  void setLogOutput(bool on);
  bool logOutput() const { return logOutput_; }

  // --- The shared recogniser.
  // Sets a recogniser parameter; the key "params" with an empty value clears all of them.
  void setParameter(const std::string& value, const std::string& key);
  // A recogniser parameter, none when not set.
  std::optional<std::string> recognizerParameter(const std::string& key) const;
  const std::map<std::string, std::string>& recognizerParameters() const { return recognizerParameters_; }

  void setDelegate(std::weak_ptr<SpeechRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<SpeechRecognizerDelegate> delegate() const { return delegate_.lock(); }

  // Recording: from start until stop, cancel, the last result or an error.
  bool isListening() const { return state_ == State::Listening; }
  // Whether a session runs (recording, or waiting for its last result after a stop).
  bool isSessionActive() const { return state_ != State::Idle; }
  // Starts a session; false when one already runs.
  bool startListening();
  // Ends the recording; the session's results still arrive.
  void stopListening();
  // Drops the session: nothing more of it arrives; the target hears onCancel when one ran.
  void cancel();
  int sessionCount() const { return sessions_; }

  // --- What the recogniser hears, delivered by a test or the console. Each returns false (and
  // delivers nothing) when no session can take it: speech begins and volumes arrive only while
  // recording, results and errors while a session runs.
  bool deliverBeginOfSpeech();
  bool deliverEndOfSpeech();
  bool deliverVolume(int volume);
  // A result list as the service gives it; the last one ends the session with error code 0.
  bool deliverResults(const base::Value& results, bool isLast);
  // One recognised text, wrapped in the service's result shape.
  bool deliverText(const std::string& text, bool isLast);
  // Ends the session with the error (code 0 for a normal end).
  bool deliverError(const SpeechError& error);
  // The result list the service would give for one recognised text:
  // [{"{\"ws\":[{\"cw\":[{\"w\":text}]}]}": 100}].
  static base::Value resultsForText(const std::string& text);

 private:
  enum class State { Idle, Listening, Finishing };

  SpeechService() = default;
  void endSession();

  std::optional<std::string> utilityParameters_;
  std::map<std::string, std::string> parameters_;
  bool logOutput_ = true;  // the service logs until told otherwise
  std::map<std::string, std::string> recognizerParameters_;
  std::weak_ptr<SpeechRecognizerDelegate> delegate_;
  State state_ = State::Idle;
  int sessions_ = 0;
};

}  // namespace services
