#pragma once
// The system's fingerprint dialog, drawn over everything while an evaluation waits for the finger:
// the app's name, the reason the app gave and "取消", which answers the evaluation as the user's
// cancel. It goes as soon as the evaluation has its answer, whoever gave it.
#include <cstdint>
#include <memory>
#include <string>

namespace ui {
class View;
}

namespace services::BiometricDialog {

constexpr const char* kCancelTitle = "取消";

// Shows the dialog for one evaluation (replacing one still showing) and answers its number.
uint64_t show(const std::string& reason);
// Takes the dialog of that number down if it still shows; a later dialog stays.
void hide(uint64_t number);
// The dialog's content while it shows.
std::shared_ptr<ui::View> shown();

}  // namespace services::BiometricDialog
