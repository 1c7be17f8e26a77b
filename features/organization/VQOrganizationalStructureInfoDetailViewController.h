#pragma once
// An organisation's info page ("VQOrganizationalStructureInfoDetailViewController" of the storyboard
// "Manager"). Openers set `ca`, the request path that answers the page's data, and `organizationID`.
// When it loads it posts `ca` with "token" and, for a known organisation, "dept_id", with the
// spinner showing meanwhile. Until the organisation feature builds the page in full, it shows the
// organisation's name from the answer.
#include <memory>
#include <optional>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "core/ui/VQOrganizationInfoProperties.h"
#include "platform/base/Value.h"

namespace ui {
class Label;
}

class VQOrganizationalStructureInfoDetailViewController : public VQBaseViewController,
                                                          public VQOrganizationInfoProperties {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kOrganizationInfoDetail.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kOrganizationInfoDetail.identifier;
  // Registers the screen under its storyboard name (once at start-up).
  static void registerScreen();

  void viewDidLoad() override;
  void loadData();

  // The "data" of the last answer with code 200.
  const std::optional<base::Value>& infoData() const { return infoData_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }

 private:
  std::optional<base::Value> infoData_;
  std::shared_ptr<ui::Label> nameLabel_;
};
