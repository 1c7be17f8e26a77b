/*
 * Shows one preview item on a page inside a navigation controller with a Done button. Each time
 * the page is about to appear, it asks the item callbacks for the current path and rebuilds the
 * content. A .txt file with decodable text goes in a read-only text view, and a decodable picture
 * goes in an aspect-fit image view. A file whose size cannot be read gets a card with the
 * missing-file text, and anything else gets a card with the file name and size.
 */
#include "platform/services/DocumentPreviewController.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <span>

#include "platform/base/FileSystem.h"
#include "platform/base/Strings.h"
#include "platform/gfx/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace services {

namespace {

// Lower-cases byte by byte, so ".PNG" and ".png" match alike.
std::string lowerExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

bool isText(const std::filesystem::path& path) { return lowerExtension(path) == ".txt"; }

bool isPicture(const std::filesystem::path& path) {
  const std::string extension = lowerExtension(path);
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".webp";
}

// Pairs bytes into UTF-16 units in the given order, dropping a trailing odd byte. Example: bytes
// 0x41 0x00 give 0x0041 little-endian and 0x4100 big-endian.
std::u16string utf16Units(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  return units;
}

// A file shown by its name, with a line under it (its size), both in the middle of the page.
class FileCard : public ui::View {
 public:
  FileCard(const std::string& name, const std::string& detail) {
    setBackgroundColor(gfx::Color::white(0.95, 1));
    name_->setFont(gfx::Font::boldSystemFont(17));
    name_->setTextColor(gfx::Color::blackColor());
    name_->setTextAlignment(gfx::TextAlignment::Center);
    name_->setNumberOfLines(0);
    name_->setText(name);
    addSubview(name_);
    detail_->setFont(gfx::Font::systemFont(14));
    detail_->setTextColor(gfx::Color::grayColor());
    detail_->setTextAlignment(gfx::TextAlignment::Center);
    detail_->setText(detail);
    addSubview(detail_);
  }

  void layoutSubviews() override {
    ui::View::layoutSubviews();
    // The labels keep a 20-point margin on each side. The name ends 4 points above the vertical
    // middle and the size line starts 4 below it.
    const double width = std::max(0.0, bounds().width() - 40);
    const double middle = bounds().height() / 2;
    const double nameHeight = name_->sizeThatFits({width, 0}).height;
    name_->setFrame({20, middle - nameHeight - 4, width, nameHeight});
    detail_->setFrame({20, middle + 4, width, 20});
  }

 private:
  std::shared_ptr<ui::Label> name_ = std::make_shared<ui::Label>();
  std::shared_ptr<ui::Label> detail_ = std::make_shared<ui::Label>();
};

}  // namespace

// The screen under the bar; it asks its preview to show the current item whenever it appears.
class DocumentPreviewController::Page : public ui::ViewController {
 public:
  std::function<void()> willAppear;
  // The content is rebuilt on every appearance, so a changed index or file shows the next time the
  // page appears.
  void viewWillAppear(bool animated) override {
    ui::ViewController::viewWillAppear(animated);
    if (willAppear) willAppear();
  }
};

// None when either callback is unset or the index is past the end, so previewItemAtIndex is never
// called out of range.
std::optional<std::filesystem::path> DocumentPreviewController::currentPreviewItem() const {
  if (!numberOfPreviewItems || !previewItemAtIndex) return std::nullopt;
  if (currentPreviewItemIndex >= numberOfPreviewItems()) return std::nullopt;
  return previewItemAtIndex(currentPreviewItemIndex);
}

// A UTF-16 byte order mark selects little- or big-endian decoding, with no validity check.
// Otherwise a UTF-8 mark is skipped and the rest must be valid UTF-8, or there is no text.
std::optional<std::string> DocumentPreviewController::decodeText(const std::string& bytes) {
  const std::string_view all(bytes);
  if (all.starts_with("\xFF\xFE")) return base::toUtf8(utf16Units(all.substr(2), false));
  if (all.starts_with("\xFE\xFF")) return base::toUtf8(utf16Units(all.substr(2), true));
  const std::string_view text = all.starts_with("\xEF\xBB\xBF") ? all.substr(3) : all;
  // Invalid UTF-8 reads as replacement characters, so it does not survive the round trip.
  std::string decoded = base::toUtf8(base::toUtf16(text));
  if (decoded != text) return std::nullopt;
  return decoded;
}

// Below 1024 the whole byte count is shown. Above that it shows one decimal in KB, then MB,
// dividing by 1024 at each step. Example: 1536 gives "1.5 KB" and 3145728 gives "3.0 MB".
std::string DocumentPreviewController::sizeText(uintmax_t bytes) {
  char text[32];
  if (bytes < 1024) {
    std::snprintf(text, sizeof text, "%ju 字节", bytes);
  } else if (bytes < 1024 * 1024) {
    std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024);
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024 * 1024));
  }
  return text;
}

void DocumentPreviewController::viewDidLoad() {
  ui::NavigationController::viewDidLoad();
  page_ = std::make_shared<Page>();
  page_->setEdgesForExtendedLayout(ui::RectEdgeNone);  // the document starts under the bar
  page_->willAppear = guarded<DocumentPreviewController>([](DocumentPreviewController& self) { self.showCurrentItem(); });
  page_->navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withTitle(
      kDoneTitle, ui::BarButtonItemStyle::Done,
      guarded<DocumentPreviewController>([](DocumentPreviewController& self, ui::BarButtonItem&) { self.done(); })));
  setViewControllers({page_}, false);
}

void DocumentPreviewController::done() { dismissViewController(true); }

// Starts from an empty page: the previous document view is removed before the current item is
// looked up.
void DocumentPreviewController::showCurrentItem() {
  auto page = page_->view();
  page->setBackgroundColor(gfx::Color::whiteColor());
  if (documentView_) documentView_->removeFromSuperview();
  documentView_.reset();
  shownItem_ = currentPreviewItem();
  // The title is the previewItemTitle result when that is non-empty, else the file name, and is
  // empty with no item.
  std::string title = shownItem_ && previewItemTitle ? previewItemTitle(currentPreviewItemIndex) : std::string();
  if (title.empty() && shownItem_) title = shownItem_->filename().string();
  page_->setTitle(title);
  if (!shownItem_) {
    shown_ = Shown::Nothing;
    return;
  }
  const std::filesystem::path& path = *shownItem_;
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // A failed size lookup, for example for a path that does not exist, shows the missing-file card
  // without reading the file.
  if (ec) {
    shown_ = Shown::Missing;
    documentView_ = nameAndSizeView(path, kMissingText);
  } else if (auto bytes = isText(path) || isPicture(path) ? base::FileSystem::readBytes(path) : std::nullopt) {
    if (auto text = isText(path) ? decodeText(*bytes) : std::nullopt) {
      auto textView = std::make_shared<ui::TextView>();
      textView->setEditable(false);
      textView->setFont(gfx::Font::systemFont(15));
      textView->setTextColor(gfx::Color::blackColor());
      textView->setTextContainerInset({10, 10, 10, 10});
      textView->setText(*text);
      documentView_ = textView;
      shown_ = Shown::Text;
    } else if (auto picture = isPicture(path) ? gfx::Image::decode(std::span(
                                                    reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()))
                                              : nullptr) {
      auto imageView = std::make_shared<ui::ImageView>(picture);
      imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
      documentView_ = imageView;
      shown_ = Shown::Picture;
    }
  }
  if (!documentView_) {
    shown_ = Shown::NameAndSize;
    documentView_ = nameAndSizeView(path, sizeText(size));
  }
  // Sized to the page now and flexible in both directions, so it follows later page size changes.
  documentView_->setFrame(page->bounds());
  documentView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  page->addSubview(documentView_);
}

// The card shows the file's own name, not the item's title, above the given detail line.
std::shared_ptr<ui::View> DocumentPreviewController::nameAndSizeView(const std::filesystem::path& path,
                                                                      const std::string& detail) {
  return std::make_shared<FileCard>(path.filename().string(), detail);
}

}  // namespace services
