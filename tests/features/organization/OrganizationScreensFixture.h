#pragma once
// The organisation screens' tests: the test server, the feature's screens registered, a stand-in of
// the branch home (it lives under another storyboard), and a signed-in user.
#include <cmath>
#include <memory>
#include <string>

#include "core/ui/VQBranchHomeProperties.h"
#include "core/ui/VQScreenNames.h"
#include "features/organization/OrganizationScreens.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "tests/support/ScreenHarness.h"

namespace organization_test {

struct BranchHomeStandIn : ui::ViewController, VQBranchHomeProperties {};

// The height of a text laid out at the width, straight from the platform's text metrics and rounded
// up: what a row's height is made of, found without the screens' own measuring.
inline double textHeight(const std::string& text, const gfx::Font& font, double width) {
  gfx::TextLayoutOptions options;
  options.maxWidth = width;
  return std::ceil(gfx::TextMetrics::boundingSize(text, font, options).height);
}
// The width of a one-line text, rounded up.
inline double textWidth(const std::string& text, const gfx::Font& font) {
  return std::ceil(gfx::TextMetrics::boundingSize(text, font, gfx::TextLayoutOptions{}).width);
}

class OrganizationScreensTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerOrganizationScreens();
    ui::Storyboard::registerScreen<BranchHomeStandIn>(VQScreenNames::kBranchHome.storyboard,
                                                      VQScreenNames::kBranchHome.identifier);
    signIn("me", "我", "t0k");
  }

  template <typename T>
  std::shared_ptr<T> top() const {
    return std::dynamic_pointer_cast<T>(navigation->topViewController());
  }
  // Whether the request to the action carried the form key at all.
  bool sent(const std::string& action, const std::string& key) const {
    auto requests = server.requestsTo(api(action));
    if (requests.empty()) return false;
    for (const auto& [name, value] : requests.back().form) {
      if (name == key) return true;
    }
    return false;
  }
};

}  // namespace organization_test
