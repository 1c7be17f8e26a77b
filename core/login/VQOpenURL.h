#pragma once
// Opening a server-given download address with the platform's URL opener. An address that is no
// valid URL (no scheme, spaces, characters an address cannot carry) opens nothing, as the platform
// makes no URL of it.
#include <string>

namespace VQOpenURL {

bool isOpenableAddress(const std::string& address);
// Opens the address when it is one; answers whether it was handed to the opener.
bool openIfValid(const std::string& address);

}  // namespace VQOpenURL
