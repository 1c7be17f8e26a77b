/*
 * Shared steps of a publish flow: a verification gate, an upload whose reply must name a stored
 * path, a go-on alert and a success status followed by a delayed close. Each step takes its
 * continuations as std::function values and calls them only when they are set.
 */
#include "core/login/VQPublishSteps.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/AlertView.h"

namespace VQPublishSteps {

namespace {
constexpr int kCodeSuccess = 200;
constexpr const char* kNoPath = "获取的数据不太正确";
}  // namespace

void verifyThen(std::function<void()> proceed) {
  // proceed runs only on a verified success; a failed verification or an empty proceed does
  // nothing.
  VQUserHelper::sharedInstance().showVerifyViewCallback([proceed = std::move(proceed)](bool success, const std::string&) {
    if (success && proceed) proceed();
  });
}

// Returns true with path set from data.value; a non-200 code gives the reply's "msg" as failure,
// and a 200 reply without a non-empty "value" gives the fixed text.
bool storedPath(const base::Value& reply, std::string& path, std::string& failure) {
  if (base::intValue(reply, "code") != kCodeSuccess) {
    failure = base::stringValue(reply, "msg");
    return false;
  }
  const base::Value* data = base::member(reply, "data");
  path = data ? base::stringValue(*data, "value") : std::string();
  if (path.empty()) {
    failure = kNoPath;
    return false;
  }
  return true;
}

void upload(const std::string& path, const VQUploadFileModel& file, std::shared_ptr<net::Progress>* progress,
            std::function<void(const std::string& stored)> stored,
            std::function<void(const std::string& title, bool transport)> failed) {
  VQNetworking::sharedInstance().uploadWithURL(
      path, file, VQUserHelper::sharedInstance().tokenParameters(), progress,
      [stored, failed](const VQNetworking::Task&, const base::Value& reply) {
        std::string value, failure;
        if (storedPath(reply, value, failure)) {
          if (stored) stored(value);
        } else if (failed) {
          // false marks a refusal by the server, as against the transport failure below, which
          // passes true.
          failed(failure, false);
        }
      },
      [failed](const VQNetworking::Task&, const base::Error& error) {
        if (failed) failed(VQErrorInfo::errorInfoStatus(error), true);
      });
}

void askToGoOn(const std::string& title, std::function<void()> retry, std::function<void()> cancelled,
               const std::string& message, const std::string& cancelTitle) {
  auto alert = ui::AlertView::make(title, message, cancelTitle, {kGoOn});
  alert->subscribeButtonClicked([retry = std::move(retry), cancelled = std::move(cancelled)](ui::AlertView&, int index) {
    // Only button index 1 retries; every other index, the cancel button included, runs cancelled.
    if (index == 1) {
      if (retry) retry();
    } else if (cancelled) {
      cancelled();
    }
  });
  alert->show();
}

void succeedThenClose(const std::string& message, std::function<void()> close) {
  VQProgressHUD::showSuccessWithStatus(message);
  // close runs on the main run loop after kCloseDelay, so the success status can be read first.
  base::RunLoop::main().after(kCloseDelay, std::move(close));
}

}  // namespace VQPublishSteps
