#pragma once
// The network mode the debug screen could choose: a number kept in the user defaults under
// "com.vq.userDefault.networkMode". Nothing in the client calls these yet and the server addresses
// do not depend on the mode; they belong with VQNetworkConst's addresses.
#include <cstdint>

namespace VQNetworkMode {

inline constexpr char kNetworkModeKey[] = "com.vq.userDefault.networkMode";

// Stores the mode as an unsigned number.
void setNetworkMode(uint64_t mode);
// Reads it as an integer; 0 when never set.
int64_t networkMode();

}  // namespace VQNetworkMode
