#pragma once
// The error overlay as a person sees it: the texts it draws beside its error mark. A refusal that
// came without a text shows the mark alone. A success message is read the same way beside its mark.
//
//   EXPECT_EQ(error_overlay::drawn(), error_overlay::kMarkAlone);
//   EXPECT_EQ(error_overlay::drawn(), "回答内容不能为空");
//   EXPECT_EQ(error_overlay::drawn(VQProgressOverlay::Kind::Success), "操作成功");
#include <string>

#include "core/ui/VQProgressOverlay.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/ui/Renderer.h"

namespace error_overlay {

inline constexpr const char* kMarkAlone = "<the error mark alone>";
inline constexpr const char* kNoError = "<no error on show>";

// What the overlay draws while it shows an error (or a success): its texts joined by "|", kMarkAlone
// for the mark without a text, kNoError when no message of that kind is on show or its mark is not
// drawn.
inline std::string drawn(VQProgressOverlay::Kind kind = VQProgressOverlay::Kind::Error) {
  auto& overlay = VQProgressOverlay::shared();
  if (!overlay.isVisible() || overlay.kind() != kind) return kNoError;
  gfx::RecordingContext context;
  ui::Renderer::drawView(context, overlay);
  const auto mark =
      gfx::Image::named(kind == VQProgressOverlay::Kind::Success ? "VQProgressHUD_success" : "VQProgressHUD_error");
  bool markDrawn = false;
  for (const auto& op : context.operations(gfx::DrawOperation::Kind::DrawImage)) markDrawn |= mark && op.image == mark;
  if (!markDrawn) return kNoError;
  std::string texts;
  for (const std::string& text : context.texts()) {
    if (text.empty()) continue;
    texts += (texts.empty() ? "" : "|") + text;
  }
  return texts.empty() ? kMarkAlone : texts;
}

}  // namespace error_overlay
