/*
 * Builds the about page in code when its view loads: a logo centred near the top, the version
 * label read from the main bundle's info dictionary, and a column of centred labels naming the
 * partner organisations. Every label comes from one helper, so they share font, colour and
 * alignment, and each spans the full view width.
 */
#include "features/personal/VQAboutUSViewController.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/base/Bundle.h"
#include "platform/base/Strings.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// Each label spans the frame it is given and centres its text in it, so callers pass the full view
// width to centre on screen.
std::shared_ptr<ui::Label> centredLabel(const std::string& text, const gfx::Rect& frame) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setText(text);
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setFont(VQFont::describeFont());
  label->setTextColor(VQColor::color666());
  return label;
}

}  // namespace

void VQAboutUSViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("关于我们");
  view()->setBackgroundColor(gfx::Color::whiteColor());
  const double width = view()->bounds().width();
  // Centres the 90-point logo horizontally; on a 375-point-wide view its x is (375 - 90) / 2 =
  // 142.5.
  logoImageView = std::make_shared<ui::ImageView>(gfx::Rect{(width - 90) / 2, 40, 90, 90});
  logoImageView->setImageNamed("LumoraLOGO");
  logoImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  view()->addSubview(logoImageView);
  // The version text is the bundle's short version string, run through base::stringValue, so
  // whatever value the info dictionary holds becomes text after "版本".
  const base::Value shortVersion = base::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
  version = centredLabel(base::format("版本 %@", base::stringValue(shortVersion)), {0, 140, width, 24});
  view()->addSubview(version);
  // The heading sits 200 points down, and the lines under it step 26 points apart, from 230 to
  // 308.
  subTitleLabel = centredLabel("合作研发单位", {0, 200, width, 24});
  subTitle1Label = centredLabel("全国党建工作委员会", {0, 230, width, 24});
  subTitle2Label = centredLabel("市直机关党建工作委员会", {0, 256, width, 24});
  subTitle3Label = centredLabel("Lumora 软件有限公司", {0, 282, width, 24});
  subTitle4Label = centredLabel("  ", {0, 308, width, 24});
  for (const auto& label : {subTitleLabel, subTitle1Label, subTitle2Label, subTitle3Label, subTitle4Label})
    view()->addSubview(label);
}
