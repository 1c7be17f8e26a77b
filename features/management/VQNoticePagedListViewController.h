#pragma once
// What the notice list and the reading-situation lists share on top of the paged list: the token is
// always sent (empty when signed out) and a tapped row is only deselected. A subclass names the
// request, holds its rows and says how a refusal and an empty list look.
#include "widgets/VQPagedListViewController.h"

class VQNoticePagedListViewController : public VQPagedListViewController {
 public:
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  explicit VQNoticePagedListViewController(Paging paging) : VQPagedListViewController(paging) {}

  void addToken(base::Value& parameters) const override;
};
