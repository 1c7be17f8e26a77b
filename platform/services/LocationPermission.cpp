#include "platform/services/LocationPermission.h"

namespace services {

LocationPermission& LocationPermission::shared() {
  static LocationPermission permission;
  return permission;
}

}  // namespace services
