#pragma once
// The study screens against a test server: a signed-in user whose token check passes, the study
// screens and the widgets and input kit they use registered.
#include <string>

#include "features/study/StudyScreens.h"
#include "input/InputRegistration.h"
#include "platform/base/Value.h"
#include "tests/support/ScreenHarness.h"
#include "widgets/WidgetsRegistration.h"

class StudyHarness : public ScreenHarness {
 protected:
  StudyHarness() {
    signIn("me", "我", "tok");
    registerWidgets();
    registerInput();
    registerStudyModule();
    answer("Login/CheckToken", {{"code", 200}});
  }

  // `count` rows from `from` on, each built by `row(n)`.
  template <typename Row>
  static base::Value rows(int from, int count, Row row) {
    base::Value list = base::Value::array();
    for (int n = from; n < from + count; ++n) list.push_back(row(n));
    return list;
  }
  static base::Value ok(const base::Value& data) { return {{"code", 200}, {"data", data}}; }
  // A row of a study list whose page is "Study/DataPage" (a material's, a video's or an item's).
  static base::Value materialRow(int n) {
    return {{"ca", "Study/DataPage"}, {"id", "m" + std::to_string(n)}, {"name", "材料" + std::to_string(n)},
            {"unit", "单位"}, {"study_time", "0"}};
  }
};
