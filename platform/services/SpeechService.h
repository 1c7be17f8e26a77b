#pragma once
// The speech-recognition service's set-up: the utility is created once with a parameter text of
// "key=value" pairs separated by commas (the application id as "appid=..."), and the service's own
// log output can be switched off. Recognition itself is not part of the stand-in.
#include <map>
#include <optional>
#include <string>

namespace services {

class SpeechService {
 public:
  static SpeechService& shared();

  // Creates the service's utility from the parameter text, e.g. "appid=39104856". A second call
  // replaces the parameters, as re-creating the utility does.
  void createUtility(const std::string& parameters);
  bool hasUtility() const { return utilityParameters_.has_value(); }
  const std::optional<std::string>& utilityParameters() const { return utilityParameters_; }
  // One parameter of the utility's text ("appid"), or "" when it is not there.
  std::string parameter(const std::string& key) const;

  void setLogOutput(bool on);
  bool logOutput() const { return logOutput_; }

 private:
  SpeechService() = default;
  std::optional<std::string> utilityParameters_;
  std::map<std::string, std::string> parameters_;
  bool logOutput_ = true;  // the service logs until told otherwise
};

}  // namespace services
