#pragma once
// The statistics and dues screens against a test server: a signed-in user whose token check passes,
// the management screens and the widgets and input kit they use registered.
#include "features/management/ManagementScreens.h"
#include "input/InputRegistration.h"
#include "tests/support/ScreenHarness.h"
#include "widgets/WidgetsRegistration.h"

class StatisticsHarness : public ScreenHarness {
 protected:
  StatisticsHarness() {
    signIn("me", "我", "t&k n");
    registerWidgets();
    registerInput();
    registerManagementModule();
    answer("Login/CheckToken", {{"code", 200}});
  }
};
