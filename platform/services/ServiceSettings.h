#pragma once
// The keys and ids the client gives the outside services at start-up, read from the bundle's
// settings file "Services.json" rather than built into the program, so that each deployment can
// carry its own accounts.
#include <string>

#include "platform/base/Value.h"

namespace services {

struct ServiceSettings {
  std::string hotPatchAppKey;
  std::string hotPatchPublicKey;  // PEM text of the key that signs patches
  std::string mapAccessKey;
  std::string speechAppId;
  std::string analyticsAppKey;
  std::string analyticsChannel;
  std::string pushAppKey;

  // The settings of the main bundle, read once. When the file is missing or incomplete the values
  // that could not be read are empty and problem() says what was wrong.
  static const ServiceSettings& shared();
  const std::string& problem() const { return problem_; }

  // Reads the settings from the file's dictionary; every missing or non-text value is named in the
  // problem text and left empty.
  static ServiceSettings fromValue(const base::Value& file);

 private:
  std::string problem_;
};

}  // namespace services
