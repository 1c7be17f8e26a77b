#include "platform/services/LocationPermission.h"

#include "platform/base/ProcessReset.h"

namespace services {

LocationPermission& LocationPermission::shared() {
  static LocationPermission* permission = [] {
    auto* made = new LocationPermission();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      made->~LocationPermission();
      new (made) LocationPermission();
    });
    return made;
  }();
  return *permission;
}

}  // namespace services
