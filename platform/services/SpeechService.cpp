#include "platform/services/SpeechService.h"

#include <sstream>

#include "platform/services/ServiceJournal.h"

namespace services {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

SpeechService& SpeechService::shared() {
  static SpeechService* service = new SpeechService();  // lives for the process
  return *service;
}

void SpeechService::createUtility(const std::string& parameters) {
  utilityParameters_ = parameters;
  parameters_.clear();
  std::istringstream pairs(parameters);
  std::string pair;
  while (std::getline(pairs, pair, ',')) {
    const auto equals = pair.find('=');
    if (equals == std::string::npos) continue;  // a piece without a value names nothing
    parameters_[trimmed(pair.substr(0, equals))] = trimmed(pair.substr(equals + 1));
  }
  ServiceJournal::shared().record("SpeechService.createUtility");
}

std::string SpeechService::parameter(const std::string& key) const {
  const auto found = parameters_.find(key);
  return found == parameters_.end() ? std::string() : found->second;
}

void SpeechService::setLogOutput(bool on) {
  logOutput_ = on;
  ServiceJournal::shared().record("SpeechService.setLogOutput");
}

}  // namespace services
