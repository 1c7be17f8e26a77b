/*
 * Tests biometric evaluation through AuthenticationContext against the Biometrics singleton, which
 * holds the pending evaluation and takes scripted answers through respond. evaluate starts one
 * evaluation for the reason "登录账号: demo" and stores its result in a shared Outcome from whichever
 * thread the callback runs on; arrived polls that Outcome under its mutex. Answers can be given
 * while the dialog waits or queued ahead of the evaluation. The last test also checks the dialog
 * drawn on screen while waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/base/RunLoop.h"
#include "platform/services/AuthenticationContext.h"
#include "platform/services/BiometricDialog.h"
#include "platform/testing/Wait.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"

namespace {

using services::AuthenticationContext;
using services::AuthenticationPolicy;
using services::Biometrics;

// The test thread and the callback thread share this object. Fields are written under the mutex
// with arrived set last, and the shared_ptr keeps it alive however late the callback comes.
struct Outcome {
  std::mutex mutex;
  std::atomic<bool> arrived{false};
  bool success = false;
  std::optional<base::Error> error;
  std::thread::id thread;
};

// The context is a temporary; the callback holds its own copy of the shared_ptr.
void evaluate(std::shared_ptr<Outcome> outcome) {
  AuthenticationContext().evaluatePolicy(
      AuthenticationPolicy::DeviceOwnerAuthenticationWithBiometrics, "登录账号: demo",
      [outcome](bool success, const std::optional<base::Error>& error) {
        std::lock_guard lock(outcome->mutex);
        outcome->success = success;
        outcome->error = error;
        outcome->thread = std::this_thread::get_id();
        outcome->arrived = true;
      });
}

bool arrived(const std::shared_ptr<Outcome>& outcome) {
  return testing_support::waitUntil([&] {
    std::lock_guard lock(outcome->mutex);
    return outcome->arrived.load();
  });
}

}  // namespace

TEST(Biometrics, AnswersArriveOffTheMainThreadWithTheirCodes) {
  struct Case {
    Biometrics::Answer answer;
    bool success;
    int64_t code;
  };
  const Case cases[] = {
      {Biometrics::Answer::succeed(), true, 0},
      {Biometrics::Answer::cancel(), false, -2},
      {Biometrics::Answer::fallback(), false, -3},
      {Biometrics::Answer::fail(), false, -1},
      {Biometrics::Answer::fail(-7), false, -7},
  };
  // Answering ahead: respond returns false because nothing is pending, yet the next evaluation
  // still gets that answer. Codes: cancel is -2, fallback is -3, fail() is -1, and fail(-7) keeps
  // -7.
  for (const bool answerFirst : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "code " << c.code << (answerFirst ? ", answered ahead" : ", dialog waiting"));
      auto outcome = std::make_shared<Outcome>();
      if (answerFirst) {
        EXPECT_FALSE(Biometrics::shared().respond(c.answer));  // nobody is asking yet
        evaluate(outcome);
      } else {
        evaluate(outcome);
        EXPECT_TRUE(Biometrics::shared().isEvaluating());
        EXPECT_FALSE(outcome->arrived);
        EXPECT_TRUE(Biometrics::shared().respond(c.answer));
      }
      ASSERT_TRUE(arrived(outcome));
      std::lock_guard lock(outcome->mutex);
      // The result must arrive on a thread other than the test's.
      EXPECT_NE(outcome->thread, std::this_thread::get_id());
      EXPECT_EQ(outcome->success, c.success);
      EXPECT_EQ(outcome->error.has_value(), !c.success);
      if (outcome->error) {
        EXPECT_EQ(outcome->error->code, c.code);
        EXPECT_EQ(outcome->error->domain, Biometrics::kErrorDomain);
        EXPECT_FALSE(outcome->error->localizedDescription().empty());
      }
    }
  }
  // Two orders times five cases make 10 evaluations, and each one's reason is kept, oldest first.
  EXPECT_EQ(Biometrics::shared().reasons().size(), 10u);
  EXPECT_EQ(Biometrics::shared().reasons().front(), "登录账号: demo");
}

TEST(Biometrics, UnavailableSensorRefusesBothTheTestAndTheEvaluation) {
  AuthenticationContext context;
  std::optional<base::Error> error;
  EXPECT_TRUE(context.canEvaluatePolicy(AuthenticationPolicy::DeviceOwnerAuthenticationWithBiometrics, &error));
  EXPECT_FALSE(error);

  // With the sensor unavailable, canEvaluatePolicy fails with the given code, and evaluatePolicy
  // completes at once with the same code, leaving nothing pending.
  Biometrics::shared().setAvailable(false, Biometrics::kNotEnrolled);
  EXPECT_FALSE(context.canEvaluatePolicy(AuthenticationPolicy::DeviceOwnerAuthenticationWithBiometrics, &error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, Biometrics::kNotEnrolled);

  auto outcome = std::make_shared<Outcome>();
  evaluate(outcome);
  ASSERT_TRUE(arrived(outcome));
  EXPECT_FALSE(outcome->success);
  EXPECT_EQ(outcome->error->code, Biometrics::kNotEnrolled);
  EXPECT_FALSE(Biometrics::shared().isEvaluating());
}

// A second evaluation while one is pending finishes at once with kSystemCancel. The first keeps
// waiting until respond answers it.
TEST(Biometrics, ASecondDialogWhileOneIsOpenIsTurnedAway) {
  auto first = std::make_shared<Outcome>();
  auto second = std::make_shared<Outcome>();
  evaluate(first);
  evaluate(second);
  ASSERT_TRUE(arrived(second));
  EXPECT_EQ(second->error->code, Biometrics::kSystemCancel);
  EXPECT_FALSE(first->arrived);
  Biometrics::shared().respond(Biometrics::Answer::succeed());
  ASSERT_TRUE(arrived(first));
  EXPECT_TRUE(first->success);
}

// While the finger is asked for, the system's dialog is drawn over everything with the app's reason;
// its "取消" answers as the user's cancel, and any answer takes it down.
TEST(Biometrics, TheDialogIsDrawnWithTheReasonUntilAnsweredAndItsCancelCancels) {
  ui::Screen::main().setBounds({320, 568}, 2);
  testing::Driver driver;
  for (const bool tapCancel : {true, false}) {
    SCOPED_TRACE(tapCancel ? "cancelled in the dialog" : "answered by the sensor");
    auto outcome = std::make_shared<Outcome>();
    evaluate(outcome);
    ASSERT_TRUE(services::BiometricDialog::shown());
    testing::Driver::layout();
    auto reason = driver.findByText("登录账号: demo");
    ASSERT_TRUE(reason);
    EXPECT_TRUE(testing::Driver::isVisible(*reason));
    // A light box in the middle of a dimmed screen, with the reason's ink in it.
    const auto shot = ui::Renderer::renderScreen(1);
    // x 160 is the middle of the 320-wide screen, taken on the reason's row. A brighter middle
    // than the corner shows a light box over a dimmed backdrop.
    const gfx::Pixel middle = shot->pixelAt(160, int(reason->convertRect(reason->bounds(), nullptr).midY()));
    const gfx::Pixel corner = shot->pixelAt(5, 5);
    EXPECT_GT(middle.r + middle.g + middle.b, corner.r + corner.g + corner.b);
    const gfx::Rect text = reason->convertRect(reason->bounds(), nullptr);
    int ink = 0;
    for (int y = int(text.minY()); y < int(text.maxY()); ++y)
      for (int x = int(text.minX()); x < int(text.maxX()); ++x) ink += shot->pixelAt(x, y).r < 100 ? 1 : 0;
    EXPECT_GT(ink, 10);

    if (tapCancel) {
      // Tapping the dialog's cancel button answers as the user's cancel, which arrives as
      // kUserCancel.
      ASSERT_TRUE(driver.tap(services::BiometricDialog::kCancelTitle));
    } else {
      ASSERT_TRUE(Biometrics::shared().respond(Biometrics::Answer::succeed()));
    }
    ASSERT_TRUE(arrived(outcome));
    EXPECT_EQ(outcome->success, !tapCancel);
    if (tapCancel) {
      ASSERT_TRUE(outcome->error);
      EXPECT_EQ(outcome->error->code, Biometrics::kUserCancel);
    }
    // Any answer takes the dialog down, after which the reason is no longer on screen.
    ASSERT_TRUE(testing::Driver::waitUntil([] { return services::BiometricDialog::shown() == nullptr; }));
    EXPECT_FALSE(driver.hasText("登录账号: demo"));
  }
}
