#pragma once
// A picture code: six characters drawn at random places, sizes and colours over a random background,
// crossed by six random lines. A tap makes a new code. Every random number comes from the process's
// random source (base::Random), so a test with a seeded source sees the same picture each run.
#include <string>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

class VQAuthcodeView : public ui::View {
 public:
  static constexpr size_t kCodeLength = 6;

  VQAuthcodeView();
  explicit VQAuthcodeView(const gfx::Rect& frame);

  // The alphabet: "0"..."9", "A"..."Z", "a"..."z".
  std::vector<std::string> dataArray;
  // The code now shown.
  std::string authCodeStr;

  void awakeFromNib() override;
  void initializeData();
  void getAuthcode();
  void touchesBegan(const ui::Touch& touch) override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;

  // Each channel a random whole number 0...255 divided by 256, opaque.
  static gfx::Color randomColor();
};
