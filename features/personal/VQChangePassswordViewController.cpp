/*
 * Builds a grouped table of three secure text fields (old, new, repeated new password) with a
 * submit button in its footer, and drives the whole change from this page. The fields are made
 * once in viewDidLoad and kept in fields_, so the table's cells only host them. Submitting checks
 * the two new entries locally, then posts the token, old and new password. Only a reply with code
 * 200 stores the new password in the keychain and pops the page, and only if it is still on top.
 */
#include "features/personal/VQChangePassswordViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/store/VQKeychainHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQColorToImage.h"
#include "core/ui/theme/VQFont.h"
#include "platform/base/Strings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using Page = VQChangePassswordViewController;

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("修改密码");
  bgTableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  bgTableView->setBackgroundColor(VQColor::backgroundColor());
  view()->addSubview(bgTableView);
  const double width = ui::Screen::main().bounds().width();
  // The fields must exist before the table gets its data source below, because
  // cellForRowAtIndexPath adds fields_[row] straight into each cell.
  for (size_t row = 0; row < fields_.size(); ++row) {
    auto field = std::make_shared<ui::TextField>(gfx::Rect{15, 0, width - 30, 50});
    field->setTextColor(VQColor::color333());
    field->setSecureTextEntry(true);
    field->setFont(VQFont::describeFont());
    field->setPlaceholder(kPlaceholders[row]);
    // The tag is the row index, 0 to 2, matching kPlaceholders and the order sendCommit reads the
    // fields in.
    field->setTag(static_cast<int>(row));
    // The field holds the page only weakly, through the shared pointer sharedThis returns, so the
    // page must already be owned by a shared pointer here.
    field->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(sharedThis<Page>()));
    fields_[row] = field;
  }

  // A 60-point footer holds the 44-point button, inset 8 from its top and 30 from each side.
  auto footer = std::make_shared<ui::View>(gfx::Rect{0, 0, view()->bounds().width(), 60});
  auto submit = ui::Button::make();
  submit->setFrame({30, 8, footer->bounds().width() - 60, 44});
  submit->setTitle("提 交");
  submit->setTitleColor(gfx::Color::whiteColor());
  submit->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::themeColor()));
  submit->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::buttonHighLightColor()),
                             ui::ControlStateHighlighted);
  submit->layer().cornerRadius = 4;
  submit->layer().masksToBounds = true;
  // The action goes through guarded, so a tap reaches sendCommit only while the page can still be
  // reached.
  submit->addAction(ui::ControlEventTouchUpInside, guarded<Page>([](Page& page, ui::Control&) { page.sendCommit(); }));
  footer->addSubview(submit);
  bgTableView->setTableFooterView(footer);

  auto self = sharedThis<Page>();
  bgTableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  bgTableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  bgTableView->reloadData();
}

// Keeps the table covering the whole view whenever the view is laid out again, because its frame
// was only set once at load.
void Page::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  bgTableView->setFrame(view()->bounds());
}

// Measures the text the edit would produce in UTF-16 units and refuses the edit past 18. With 18
// characters already typed, one more makes 19 and is rejected; a paste that would overflow is
// refused whole, not cut.
bool Page::shouldChangeCharactersInRange(ui::TextField& field, base::Range range, const std::string& replacement) {
  return base::utf16Length(base::replacingUtf16Range(field.text(), range, replacement)) <= kMaxLength;
}

void Page::sendCommit() {
  // Ends editing in every field first, so the keyboard closes before any error overlay appears.
  for (const auto& field : fields_) field->resignFirstResponder();
  originPassword = fields_[0]->text();
  nPassword = fields_[1]->text();
  verifyPassword = fields_[2]->text();
  // The repeated entry is compared before the length, so a mismatch is reported even when both
  // entries are too short.
  if (nPassword != verifyPassword) {
    VQProgressHUD::showErrorWithStatus("两次新密码不一致");
    return;
  }
  // Only the length of the new password is checked here, counted in UTF-16 units: 5 is rejected, 6
  // and 18 pass, 19 is rejected.
  const size_t length = base::utf16Length(nPassword);
  if (length < kMinLength || length > kMaxLength) {
    VQProgressHUD::showErrorWithStatus("密码需为6到18位的字母与数字");
    return;
  }
  requsetChangePassword();
}

void Page::requsetChangePassword() {
  VQProgressHUD::show();
  base::Value parameters = base::Value::object();
  // With no stored token the request carries an empty token and leaves the reply to the server.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["old_pwd"] = originPassword;
  parameters["password"] = nPassword;
  VQNetworking::sharedInstance().POST(
      kPath, parameters,
      // The server took the new password whether or not this screen is still open: the overlay, the
      // event and the keychain follow it; only a screen still there steps back.
      [weak = weakThis<Page>(), password = nPassword](const VQNetworking::Task&, const base::Value& reply) {
        // A reply whose "code" is not 200 shows the reply's "msg" and changes nothing, neither the
        // keychain nor the navigation.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        VQProgressHUD::showSuccessWithStatus("修改密码成功");
        services::Analytics::shared().event("Statistics_Me_ChangePasswordOperation");
        // The password that was sent, not what the form holds now: the keychain (sealed) gets exactly
        // what the server accepted.
        VQKeychainHelper::defaultAccount().setPassword(password);
        // The page is held only weakly, so a page that has already been closed is simply skipped.
        auto page = weak.lock();
        if (!page) return;
        // Pops only while this page is the navigation's top screen, so a screen pushed above it in
        // the meantime is not closed from under the user.
        if (auto navigation = page->navigationController(); navigation && navigation->topViewController() == page) {
          navigation->popViewController(true);
        }
      },
      [](const VQNetworking::Task&, const base::Error& error) {
        // A transport failure only shows the error text; the form keeps its entries, so the user
        // can submit again.
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

size_t Page::numberOfRowsInSection(ui::TableView&, size_t) { return fields_.size(); }

std::shared_ptr<ui::TableViewCell> Page::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Each row keeps its own field (never reused), so what was typed stays with its row.
  auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "cell");
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->contentView().addSubview(fields_[indexPath.row]);
  return cell;
}

// Every field row is 50 points high, the height of the fields made in viewDidLoad, with a 10-point
// header above the section.
std::optional<double> Page::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return 50; }
std::optional<double> Page::heightForHeaderInSection(ui::TableView&, size_t) { return 10; }

// Starting to scroll ends editing on the whole view, which closes the keyboard.
void Page::scrollViewWillBeginDragging(ui::ScrollView&) { view()->endEditing(true); }
