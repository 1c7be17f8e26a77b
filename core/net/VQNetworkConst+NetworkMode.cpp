/*
 * Stores and reads the network mode as a number in the standard user defaults under
 * kNetworkModeKey.
 */
#include "core/net/VQNetworkMode.h"

#include "platform/base/UserDefaults.h"

namespace VQNetworkMode {

void setNetworkMode(uint64_t mode) { base::UserDefaults::standard().setUnsigned(mode, kNetworkModeKey); }

int64_t networkMode() { return base::UserDefaults::standard().integerForKey(kNetworkModeKey); }

}  // namespace VQNetworkMode
