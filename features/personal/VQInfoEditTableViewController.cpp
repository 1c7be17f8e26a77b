/*
 * Runs the one-field profile editor. `viewDidLoad` builds the table, the text field and the bar
 * buttons, then either opens a date picker or raises the keyboard, depending on `editType`.
 * `saveInfo` posts the field through `VQProfileFields::save`, with `saving_` blocking repeats. On
 * success `closeAfterSave` clears the flag and pops the editor if it is still on top; a failure
 * only clears the flag.
 */
#include "features/personal/VQInfoEditTableViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/personal/VQProfileFields.h"
#include "platform/base/Strings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using Page = VQInfoEditTableViewController;

namespace {
constexpr double kTextInset = 15;
constexpr double kRowHeight = 50;
}  // namespace

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(VQColor::backgroundColor());
  navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withTitle(
      "取消", ui::BarButtonItemStyle::Plain, guarded<Page>([](Page& page, ui::BarButtonItem&) { page.cancelOperation(); })));
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
      "保存", ui::BarButtonItemStyle::Plain, guarded<Page>([](Page& page, ui::BarButtonItem&) { page.saveInfo(); })));

  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  tableView->setBackgroundColor(VQColor::backgroundColor());
  tableView->setTableFooterView(std::make_shared<ui::View>());
  view()->addSubview(tableView);

  textField = std::make_shared<ui::TextField>();
  textField->setBackgroundColor(gfx::Color::whiteColor());
  textField->setFont(VQFont::describeFont());
  textField->setTextColor(VQColor::color333());
  // For example, a page titled "姓名" shows the placeholder "请输入姓名".
  textField->setPlaceholder(base::format("请输入%@", title()));
  textField->setText(defaultContent);
  // The text starts where the texts of the profile's rows start, not at the screen's edge.
  textField->setLeftView(std::make_shared<ui::View>(gfx::Rect{0, 0, kTextInset, 50}));
  textField->setLeftViewMode(ui::TextFieldViewMode::Always);
  auto self = sharedThis<Page>();
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // Called directly, so the table has the view's bounds before the first reload lays out its row.
  viewDidLayoutSubviews();
  tableView->reloadData();
  // For date types the picker stands in for the keyboard, and the return skips both the number pad
  // and the plain keyboard.
  if (VQProfileFields::isDateType(editType)) {
    getPickerView();
    return;
  }
  if (VQProfileFields::isNumberType(editType)) textField->setKeyboardType(ui::KeyboardType::NumberPad);
  textField->becomeFirstResponder();
}

void Page::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView->setFrame(view()->bounds());
}

std::shared_ptr<ui::TableViewCell> Page::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath&) {
  // The one row keeps the one field (never reused), so what was typed stays.
  auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "cell");
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // Spans the table's full width; the autoresizing mask keeps it that wide when the table changes
  // size.
  textField->setFrame({0, 0, table.bounds().width(), kRowHeight});
  textField->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
  cell->contentView().addSubview(textField);
  return cell;
}

std::optional<double> Page::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }
std::optional<double> Page::heightForHeaderInSection(ui::TableView&, size_t) { return 10; }

void Page::scrollViewWillBeginDragging(ui::ScrollView&) { view()->endEditing(true); }

void Page::getPickerView() {
  datePicker = VQDatePicker::make(gfx::Rect{0, 0, ui::Screen::main().bounds().width(), 255});
  datePicker->setBackgroundColor(VQColor::backgroundColor());
  // If the name does not resolve to a zone, the picker keeps its own default zone.
  if (auto zone = base::TimeZone::named(kPickerTimeZone)) datePicker->setTimeZone(*zone);
  // Capped at now, so no future day can be picked.
  datePicker->setMaximumDate(base::Date::now());
  // Every turn of the picker rewrites the field, so the field always shows the last day picked.
  datePicker->addAction(ui::ControlEventValueChanged, guarded<Page>([](Page& page, ui::Control&) { page.updateTimeField(); }));
  textField->setInputView(datePicker);
  textField->becomeFirstResponder();
}

void Page::updateTimeField() {
  // The day as the picker shows it, in the picker's own zone: the date sent is the date chosen.
  if (datePicker) textField->setText(datePicker->dayText());
}

void Page::cancelOperation() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Static and holding only a weak pointer, so a success that arrives after the editor has gone does
// nothing here; it pops only if the editor is on top.
void Page::closeAfterSave(const std::weak_ptr<Page>& weak) {
  auto page = weak.lock();
  if (!page) return;
  page->saving_ = false;
  auto navigation = page->navigationController();
  if (navigation && navigation->topViewController() == page) navigation->popViewController(true);
}

void Page::saveInfo() {
  // Puts the keyboard or picker away before the text is read.
  view()->endEditing(true);
  const auto* field = VQProfileFields::editField(editType);
  // An `editType` without a field entry does nothing, and so does a second tap while a save is
  // out.
  if (!field || saving_) return;
  saving_ = true;
  const std::string text = textField->text();
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  // The request key comes from the field's entry, so each field is sent under its own name.
  parameters[field->parameter] = text;
  VQProfileFields::save(
      field->path, std::move(parameters),
      // Saved on the server: the value goes back to the profile even when this editor has been left
      // meanwhile; only an editor still there closes.
      [weak = weakThis<Page>(), done = saveSuccessBlock, type = editType, text] {
        if (done) done(type, text);
        closeAfterSave(weak);
      },
      guarded<Page>([](Page& page) { page.saving_ = false; }));
}
