/*
 * Keeps the shared recogniser in a three-state machine: startListening moves Idle to Listening,
 * stopListening moves Listening to Finishing, and a last result, an error or a cancel returns to
 * Idle. Each deliver call checks the state first and calls the delegate only when the session can
 * take that event, returning false otherwise. createUtility, setLogOutput and the start, stop and
 * cancel calls also append an entry to the process-wide journal.
 */
#include "platform/services/SpeechService.h"

#include <sstream>

#include "platform/base/ProcessReset.h"
#include "platform/services/ServiceJournal.h"

namespace services {
namespace {

std::string trimmed(const std::string& text) {
  // Only spaces and tabs are trimmed; a piece of nothing but blanks gives an empty text.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

void record(const std::string& entry) { ServiceJournal::shared().record("SpeechService." + entry); }

}  // namespace

SpeechService& SpeechService::shared() {
  static SpeechService* service = [] {
    auto* made = new SpeechService();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      made->~SpeechService();
      new (made) SpeechService();
    });
    return made;
  }();
  return *service;
}

void SpeechService::createUtility(const std::string& parameters) {
  utilityParameters_ = parameters;
  // Earlier parameters are dropped before parsing, so a second call does not merge with the first.
  parameters_.clear();
  std::istringstream pairs(parameters);
  std::string pair;
  while (std::getline(pairs, pair, ',')) {
    const auto equals = pair.find('=');
    // E.g. "appid= 39104856 , x" stores appid as "39104856" and skips " x".
    if (equals == std::string::npos) continue;  // a piece without a value names nothing
    // Only the first '=' splits, so a value may itself contain '='; a repeated key keeps its last
    // value.
    parameters_[trimmed(pair.substr(0, equals))] = trimmed(pair.substr(equals + 1));
  }
  record("createUtility");
}

std::string SpeechService::parameter(const std::string& key) const {
  const auto found = parameters_.find(key);
  return found == parameters_.end() ? std::string() : found->second;
}

void SpeechService::setLogOutput(bool on) {
  logOutput_ = on;
  record("setLogOutput");
}

void SpeechService::setParameter(const std::string& value, const std::string& key) {
  // Only the pair ("params", "") clears; any other key with an empty value is stored as empty
  // text, and "params" with a value is stored like any key.
  if (key == "params" && value.empty()) {
    recognizerParameters_.clear();
    return;
  }
  recognizerParameters_[key] = value;
}

std::optional<std::string> SpeechService::recognizerParameter(const std::string& key) const {
  const auto found = recognizerParameters_.find(key);
  if (found == recognizerParameters_.end()) return std::nullopt;
  return found->second;
}

bool SpeechService::startListening() {
  // Refuses while Listening or Finishing, so sessions_ counts only sessions that actually started.
  if (state_ != State::Idle) return false;
  state_ = State::Listening;
  ++sessions_;
  record("startListening");
  return true;
}

void SpeechService::stopListening() {
  // A stop while Idle or Finishing does nothing and adds no journal entry.
  if (state_ != State::Listening) return;
  state_ = State::Finishing;
  record("stopListening");
}

void SpeechService::cancel() {
  // Cancels from Listening or Finishing alike, so the delegate hears onCancel only when a session
  // ran.
  if (state_ == State::Idle) return;
  state_ = State::Idle;
  record("cancel");
  if (auto target = delegate()) target->onCancel();
}

// Goes to Idle with no journal entry and no callback; its callers tell the delegate themselves.
void SpeechService::endSession() { state_ = State::Idle; }

bool SpeechService::deliverBeginOfSpeech() {
  if (state_ != State::Listening) return false;
  if (auto target = delegate()) target->onBeginOfSpeech();
  return true;
}

bool SpeechService::deliverEndOfSpeech() {
  // End of speech is also accepted while Finishing, unlike begin of speech and volume, which need
  // recording.
  if (state_ == State::Idle) return false;
  if (auto target = delegate()) target->onEndOfSpeech();
  return true;
}

bool SpeechService::deliverVolume(int volume) {
  if (state_ != State::Listening) return false;
  if (auto target = delegate()) target->onVolumeChanged(volume);
  return true;
}

bool SpeechService::deliverResults(const base::Value& results, bool isLast) {
  if (state_ == State::Idle) return false;
  // The session ends before the target hears of it, so a target that starts again from its
  // callback finds the recogniser free.
  if (isLast) endSession();
  if (auto target = delegate()) target->onResults(results, isLast);
  // The delegate is looked up again, so one replaced from inside onResults is the one that
  // receives the normal end.
  if (isLast) {
    if (auto target = delegate()) target->onError(SpeechError{0, "识别结束"});
  }
  return true;
}

bool SpeechService::deliverText(const std::string& text, bool isLast) {
  return deliverResults(resultsForText(text), isLast);
}

bool SpeechService::deliverError(const SpeechError& error) {
  if (state_ == State::Idle) return false;
  // Idle is set before onError, so the target can start a new session from the callback.
  endSession();
  if (auto target = delegate()) target->onError(error);
  return true;
}

base::Value SpeechService::resultsForText(const std::string& text) {
  // The words object is serialised with dump() and that text becomes the result dictionary's only
  // key.
  base::Value words = {{"ws", base::Value::array({{{"cw", base::Value::array({{{"w", text}}})}}})}};
  base::Value result = base::Value::object();
  result[words.dump()] = 100;
  return base::Value::array({result});
}

}  // namespace services
