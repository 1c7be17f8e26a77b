#pragma once
// The attachment section of the detail page: once the body has loaded (or failed) the page asks for
// the item's attachments and, when there are any, lists them under the body. A tapped finished file
// opens in the document preview.
#include <filesystem>
#include <memory>

#include "features/shared/VQFileDownloadView.h"

class VQActivityDetailViewController;

// The list as the page shows it: a frame around the attachment list that answers the list's open
// requests on behalf of the page, so the page needs no knowledge of the list and the list does not
// keep the page alive.
class VQActivityDetailAttachmentView : public ui::View, public VQFileDownloadViewDelegate {
 public:
  static std::shared_ptr<VQActivityDetailAttachmentView> make(const gfx::Rect& frame,
                                                              std::weak_ptr<VQActivityDetailViewController> page);
  VQActivityDetailAttachmentView(const gfx::Rect& frame, std::weak_ptr<VQActivityDetailViewController> page);

  std::shared_ptr<VQFileDownloadView> fileDownloadView;

 private:
  // A row's button on a finished file.
  void handleOpenFile(const std::filesystem::path& path) override;

  std::weak_ptr<VQActivityDetailViewController> page_;
};

namespace VQActivityDetailAttachments {

// Makes the detail page request its attachments ("News/NewsAffix" or "Activities/ActAffix").
void install();

// The attachments request and the handling of its answer.
void requestFileData(VQActivityDetailViewController& page);
void handleReply(VQActivityDetailViewController& page, const base::Value& reply);

}  // namespace VQActivityDetailAttachments
