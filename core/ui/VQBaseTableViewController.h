#pragma once
// The base of the table-style screens: the common look with the back button, one empty-data
// placeholder over the table, and the page views of the analytics service named by the screen's
// class. Unlike the plain base screen it leaves the navigation bar alone and has no spinner. A
// subclass that has its own back: derives from VQBackAction too, and its back button calls it.
#include <memory>

#include "platform/ui/TableViewController.h"

class RXEmptyDataView;

class VQBaseTableViewController : public ui::TableViewController {
 public:
  explicit VQBaseTableViewController(ui::TableViewStyle style = ui::TableViewStyle::Plain);
  ~VQBaseTableViewController() override;

  std::shared_ptr<RXEmptyDataView> emptyDataView() const { return emptyDataView_; }
  void setEmptyDataView(std::shared_ptr<RXEmptyDataView> view) { emptyDataView_ = std::move(view); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;

  std::string pageName() const;

 private:
  std::shared_ptr<RXEmptyDataView> emptyDataView_;
};
