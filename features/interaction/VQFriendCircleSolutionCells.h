#pragma once
// The views a solution is drawn from: the header that names the author with the like and comment
// counts, the row of one numbered entry (time, text and pictures, which open the photo browser) and
// the row of one comment. Row heights come from the models alone, with the same measurements the
// rows use to size their labels.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/interaction/VQFriendCircleSolutionModels.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
class LinkLabel;
class MarqueeLabel;
}  // namespace ui

// The like and comment counts both solution headers show at their right edge: one tappable area
// reading "赞" and the like count, one reading "评论" and the comment count, each count as wide as
// its text.
namespace VQSolutionCounts {
// A caption or count label of the areas.
std::shared_ptr<ui::Label> makeLabel(const std::string& text = "");
// Puts the captions into the areas, in front of where the counts go.
void addCaptions(ui::View& likesView, ui::View& commentsView);
// The single-line width of a count as its label shows it, in whole points; 0 for no text.
double countWidth(const ui::Label& count);
// Places the areas, with their counts of the given widths, at the right edge of a header of that
// size; answers where the likes area begins.
double layout(gfx::Size header, ui::View& likesView, ui::Label& likesLabel, double likesWidth, ui::View& commentsView,
              ui::Label& commentsLabel, double commentsWidth);
}  // namespace VQSolutionCounts

class VQFriendCircleSolutionDetailHeaderView : public ui::View {
 public:
  static constexpr const char* kNibName = "VQFriendCircleSolutionDetailHeaderView";
  static constexpr double kHeight = 50;

  VQFriendCircleSolutionDetailHeaderView();
  // The header with its count areas answering taps.
  static std::shared_ptr<VQFriendCircleSolutionDetailHeaderView> make();
  void setHeaderViewWithModel(const VQFriendCircleSolutionDetailHeaderViewModel& model);
  // The author's unit as both solution headers show it: scrolling when longer than its room.
  static std::shared_ptr<ui::MarqueeLabel> makeUnitLabel(const gfx::Font& font);

  std::function<void()> clickLikesView;
  std::function<void()> clickCommentsView;

  std::shared_ptr<ui::ImageView> avatar;
  std::shared_ptr<ui::Label> usernameLabel;
  std::shared_ptr<ui::MarqueeLabel> unitLabel;
  std::shared_ptr<ui::Label> likesLabel;
  std::shared_ptr<ui::Label> commentsLabel;
  std::shared_ptr<ui::View> likesView;
  std::shared_ptr<ui::View> commentsView;

  void layoutSubviews() override;
};

class VQFriendCircleSolutionDetailTableViewCellDelegate {
 public:
  virtual ~VQFriendCircleSolutionDetailTableViewCellDelegate() = default;
  virtual void handleContentImagesClick(const std::shared_ptr<services::PhotoBrowser>& browser) {}
};

class VQFriendCircleSolutionDetailTableViewCell : public ui::TableViewCell, public services::PhotoBrowserDataSource {
 public:
  static constexpr const char* kNibName = "VQFriendCircleSolutionDetailTableViewCell";
  static constexpr double kPictureGap = 15;
  static constexpr double kSinglePictureHeight = 150;
  static constexpr double kHeaderRow = 32;

  VQFriendCircleSolutionDetailTableViewCell();

  void setCellWithModel(const VQFriendCircleSolutionDetailCellModel& model, size_t index);
  static double cellHeightWithModel(const VQFriendCircleSolutionDetailCellModel& model);
  // The side of a picture of the three-column grid and the grid's height for n pictures.
  static double gridSide();
  static double gridHeight(size_t pictures);
  static double contentHeight(const std::optional<std::string>& content);

  void showPhotoBrowser(const std::vector<std::string>& addresses, size_t start);
  void clickContentImage(int tag);

  size_t numberOfPhotosInPhotoBrowser(services::PhotoBrowser& browser) override;
  std::optional<services::BrowserPhoto> photoAtIndex(services::PhotoBrowser& browser, size_t index) override;

  std::shared_ptr<ui::Label> indexLabel;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::View> imagesView;
  std::shared_ptr<ui::Label> contentLabel;
  double imagesViewHeight = 0;
  double contentLabelHeight = 0;
  std::optional<VQFriendCircleSolutionDetailCellModel> dataModel;
  std::vector<services::BrowserPhoto> photos;
  std::weak_ptr<VQFriendCircleSolutionDetailTableViewCellDelegate> delegate;

  void layoutSubviews() override;
};

class VQFriendCircleSolutionDetailCommentTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQFriendCircleSolutionDetailCommentTableViewCell";

  VQFriendCircleSolutionDetailCommentTableViewCell();

  void setCellWithModel(const VQFriendCircleSolutionDetailCommentCellModel& model);
  static double cellHeightWithModel(const VQFriendCircleSolutionDetailCommentCellModel& model);

  std::shared_ptr<ui::Label> usernameLabel;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::LinkLabel> contentLabel;
  double contentLabelHeight = 0;
  std::shared_ptr<ui::View> replyView;
  std::shared_ptr<ui::Label> replyUsernameLabel;

  void layoutSubviews() override;
};

// The 50-point header of a list of comments or likes: the title ("·评论·", "·赞·") in the system
// red, its picture, and a thin line to the right edge.
std::shared_ptr<ui::View> solutionSectionHeader(double width, const std::string& title, const std::string& picture,
                                                const gfx::Color& background);
