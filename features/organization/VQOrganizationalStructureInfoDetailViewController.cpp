#include "features/organization/VQOrganizationalStructureInfoDetailViewController.h"

#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQSegues.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"

void VQOrganizationalStructureInfoDetailViewController::registerScreen() {
  ui::Storyboard::registerScreen<VQOrganizationalStructureInfoDetailViewController>(kStoryboard, kIdentifier);
}

void VQOrganizationalStructureInfoDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::whiteColor());
  nameLabel_ = std::make_shared<ui::Label>(gfx::Rect{15, 80, view()->bounds().width() - 30, 40});
  view()->addSubview(nameLabel_);
  loadData();
}

void VQOrganizationalStructureInfoDetailViewController::loadData() {
  const auto& tokenHook = VQSegues::Hooks::shared().token;
  base::Value parameters = base::Value::object();
  parameters["token"] = tokenHook ? tokenHook().value_or("") : "";
  if (!organizationID.empty()) parameters["dept_id"] = organizationID;

  showActivityIndicatorViewInView();
  VQNetworking::sharedInstance().POST(ca, parameters,
                                      guarded<VQOrganizationalStructureInfoDetailViewController>(
                                          [](VQOrganizationalStructureInfoDetailViewController& self,
                                             const VQNetworking::Task&, const base::Value& reply) {
                                            self.hideActivityIndicatorViewInView();
                                            if (base::intValue(reply, "code") != 200) {
                                              VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
                                              return;
                                            }
                                            const base::Value* data = base::member(reply, "data");
                                            self.infoData_ = data ? *data : base::Value::object();
                                            self.nameLabel_->setText(base::stringValue(*self.infoData_, "name"));
                                          }),
                                      guarded<VQOrganizationalStructureInfoDetailViewController>(
                                          [](VQOrganizationalStructureInfoDetailViewController& self,
                                             const VQNetworking::Task&, const base::Error& error) {
                                            self.hideActivityIndicatorViewInView();
                                            VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
                                          }));
}
