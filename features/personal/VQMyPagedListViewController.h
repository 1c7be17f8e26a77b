#pragma once
// What the personal centre's paged lists share (my comments, likes, collections, publications,
// subscriptions and the drafts box) on top of the paged list: the grey table, the first page asked
// for as the screen loads, the token sent only when signed in, a refusal shown as the failed-to-load
// placeholder or as its "msg", and empty section headers and footers.
#include <memory>
#include <optional>

#include "widgets/VQPagedListViewController.h"

class VQMyPagedListViewController : public VQPagedListViewController {
 public:
  // What a reply with another "code" than 200 shows: the failed-to-load placeholder, or its "msg".
  enum class Refusal { FailedToLoad, Message };

  void viewDidLoad() override;

  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override { return 0.001; }
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override { return 0.001; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, size_t section) override;

 protected:
  VQMyPagedListViewController(Paging paging, Refusal refusal) : VQPagedListViewController(paging), refusal_(refusal) {}

  void addToken(base::Value& parameters) const override;
  void showRefusal(const base::Value& reply) override;
  void sayRefusal(const base::Value& reply) override;

  // After a row went: the placeholder when none is left.
  void showEmptyWhenNoRows();

 private:
  const Refusal refusal_;
};
