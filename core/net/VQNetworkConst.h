#pragma once
// The server addresses: the API base URL (ending in "/v3_1"), the host root in front of it, and the
// file server's base URL. Each comes from, in this order: the command line (setBaseURLs), the
// environment (LUMORA_API_BASE, LUMORA_FILE_BASE), the settings file Network.json of the resources
// ("api_base", "file_base"), else the demo server on this machine. Values that are not http(s)
// addresses are passed over.
#include <optional>
#include <string>

class VQNetworkConst {
 public:
  static constexpr const char* kDefaultAPIBase = "http://127.0.0.1:8931/v3_1";
  static constexpr const char* kDefaultFileBase = "http://127.0.0.1:8931";
  static constexpr const char* kAPIPath = "/v3_1";

  static std::string getBaseURL();
  static std::string getGeneralURL();
  static std::string getUploadFileURL();

  // The command line's values; an absent one leaves that address to the other sources. An API base
  // without the "/v3_1" path gets it appended.
  static void setBaseURLs(std::optional<std::string> apiBase, std::optional<std::string> fileBase);
};
