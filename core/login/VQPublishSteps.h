#pragma once
// The steps every publishing screen takes the same way (the activity forms, the post and the
// solution composers): the password re-check before anything leaves the phone, one file upload at a
// time whose answer carries the stored path in "data" → "value", the question "是否继续上传?" that
// repeats a failed upload, and the success overlay after which the screen closes a second later.
// The screens keep their own state (what is uploaded, which step comes next); these only run a step
// and report. Main thread only; every callback comes on the main queue.
#include <functional>
#include <memory>
#include <string>

#include "core/net/VQUploadFileModel.h"
#include "platform/base/Value.h"

namespace net {
class Progress;
}

namespace VQPublishSteps {

inline constexpr const char* kAskGoOn = "是否继续上传?";
inline constexpr const char* kGoOn = "继续上传";
inline constexpr double kCloseDelay = 1.0;

// The password dialog; `proceed` runs only once the server accepted the password. A cancel or a
// refused password runs nothing (the dialog shows its own texts).
void verifyThen(std::function<void()> proceed);

// The stored path of an upload's answer: "code" 200 with a non-empty "data" → "value". Anything
// else answers NO with the text to show: the answer's "msg", or a fixed text when a success carries
// no path (a file without its path counts as not sent).
bool storedPath(const base::Value& reply, std::string& path, std::string& failure);

// Uploads one file to the file server at `path` with the token. `stored` gets the stored path;
// `failed` gets the title to show (the answer's "msg" or the transport error's text) and whether the
// network failed rather than the server. `progress`, when given, receives the upload's progress.
void upload(const std::string& path, const VQUploadFileModel& file, std::shared_ptr<net::Progress>* progress,
            std::function<void(const std::string& stored)> stored,
            std::function<void(const std::string& title, bool transport)> failed);

// The retry question after a failed upload: the title, the message ("是否继续上传?" unless given),
// `cancelTitle` and "继续上传". "继续上传" runs `retry`, the other button `cancelled`.
void askToGoOn(const std::string& title, std::function<void()> retry, std::function<void()> cancelled,
               const std::string& message = kAskGoOn, const std::string& cancelTitle = "取消");

// The success overlay with `message`, then `close` after kCloseDelay seconds on the app's clock.
void succeedThenClose(const std::string& message, std::function<void()> close);

}  // namespace VQPublishSteps
