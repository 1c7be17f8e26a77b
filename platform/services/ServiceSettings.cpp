/*
 * Reads the seven service values from the parsed settings file, collecting every missing or
 * non-text value into one problem text rather than stopping at the first; shared() reads the main
 * bundle's file once and keeps the result for the process.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/base/Bundle.h"

namespace services {
namespace {

// file[section][key] as text; a missing or non-text value adds its path to the problem list.
std::string readText(const base::Value& file, const char* section, const char* key, std::string& problem) {
  const base::Value* group = base::member(file, section);
  const base::Value* value = group ? base::member(*group, key) : nullptr;
  if (value && value->is_string()) return value->get<std::string>();
  // The first problem starts the sentence and each later one is appended after a comma, e.g.
  // missing map.accessKey and push.appKey give "Services.json lacks the text map.accessKey,
  // push.appKey".
  problem += problem.empty() ? "Services.json lacks the text " : ", ";
  problem += std::string(section) + "." + key;
  return {};
}

}  // namespace

ServiceSettings ServiceSettings::fromValue(const base::Value& file) {
  ServiceSettings settings;
  std::string& problem = settings.problem_;
  // A file that is not an object sets only this message and leaves every value empty, without
  // naming them.
  if (!file.is_object()) {
    problem = "Services.json is missing or is not a JSON object";
    return settings;
  }
  settings.hotPatchAppKey = readText(file, "hotPatch", "appKey", problem);
  settings.hotPatchPublicKey = readText(file, "hotPatch", "publicKey", problem);
  settings.mapAccessKey = readText(file, "map", "accessKey", problem);
  settings.speechAppId = readText(file, "speech", "appId", problem);
  settings.analyticsAppKey = readText(file, "analytics", "appKey", problem);
  settings.analyticsChannel = readText(file, "analytics", "channel", problem);
  settings.pushAppKey = readText(file, "push", "appKey", problem);
  return settings;
}

const ServiceSettings& ServiceSettings::shared() {
  // Built by the first caller and never freed; a later change to the bundle's file is not seen by
  // this process.
  static const ServiceSettings* settings = new ServiceSettings(fromValue(base::Bundle::main().listNamed("Services")));
  return *settings;
}

}  // namespace services
