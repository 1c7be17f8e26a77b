#pragma once
// What the organisation's info page offers the screens that open it without seeing its feature: the
// request path it posts to and the organisation's id. The page (storyboard "Manager", identifier
// "VQOrganizationalStructureInfoDetailViewController") derives from this.
#include <string>

class VQOrganizationInfoProperties {
 public:
  virtual ~VQOrganizationInfoProperties() = default;

  std::string ca;              // the relative request path the page posts to
  std::string organizationID;  // sent as "dept_id" when not empty
};
