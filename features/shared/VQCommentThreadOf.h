#pragma once
// What every comment thread does, whatever its rows, cells and input bar: its rows paged through a
// PagedFeed (by the last row's id or by page number; each page's key travels with its request and
// its reply), the comment a reply answers, and sending a comment or a reply.
//
// The owner says what its requests carry and how its replies read (the Owner interface: one kind of
// thread per owner) and shows the rows; the thread tells it of answered, failed and shown pages, of
// the refusal or failure of a page since superseded (whose rows are dropped), and of the comments
// the server kept. The owner places a kept comment itself (first, last or not at
// all).
//
//   thread_ = VQCommentThreadOf<Row>::make(weakThis<Screen>(), {.paging = PagedFeed::Paging::LastID, .pageSize = 10});
//   thread_->feed()->installFooter(*table);
//   thread_->feed()->refresh();                  // the first page
//   thread_->send(text, target);                 // the bar's send; target: the row replied to, or none
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "features/shared/VQSendRefusal.h"
#include "platform/base/Value.h"
#include "platform/base/WeakSelf.h"
#include "widgets/PagedFeed.h"

template <typename Row>
class VQCommentThreadOf : public base::WeakSelf<VQCommentThreadOf<Row>> {
  using Self = VQCommentThreadOf<Row>;

 public:
  using Rows = std::vector<Row>;
  using Target = std::optional<Row>;

  // Why a page was not taken in. Transport and Unreadable: the footer offers the page again;
  // Refused (another code than 200, its "msg" with it) and Malformed (no list where the rows
  // belong; the owner's rowsOf said so): the same page is asked for next.
  enum class Failure { Transport, Unreadable, Refused, Malformed };

  class Owner {
   public:
    virtual ~Owner() = default;
    // Where pages are asked for and comments sent.
    virtual std::string commentListPath() const = 0;
    virtual std::string commentSendPath() const = 0;
    // The parameters of a page request, its key among them.
    virtual base::Value commentPageParameters(const PagedFeed::Page& page) = 0;
    // The rows of a good page; none: the page is malformed.
    virtual std::optional<Rows> commentRowsOf(const base::Value& reply) = 0;
    // Paging by last id: the id the page after `row` follows (empty: the same page comes again).
    virtual std::string commentKeyOf(const Row& row) { return {}; }
    // The parameters of a send, with the comment it replies to (none: a plain comment).
    virtual base::Value commentSendParameters(const std::string& text, const Target& target) = 0;
    // The row of a comment the server kept, from its reply; none: the reply is unreadable (said
    // to the user here) and nothing changes.
    virtual std::optional<Row> commentSentRow(const base::Value& reply, const std::string& text,
                                              const Target& target) = 0;

    // Any answer to a page, good or not, before anything of it is read.
    virtual void commentPageAnswered(const PagedFeed::Page& page) {}
    // A readable reply to a page, before its code is read.
    virtual void commentPageReceived(const PagedFeed::Page& page, const base::Value& reply) {}
    virtual void commentPageFailed(const PagedFeed::Page& page, Failure failure, const std::string& message) = 0;
    // A page since superseded (another sort, a refresh) was refused (Refused, its "msg") or could not
    // be had (Transport, the error text): what the overlay says of it, nothing more; its rows, if
    // any came, are dropped.
    virtual void commentSupersededPageFailed(Failure failure, const std::string& message) {}
    // A good page, before its rows go in (a first page's replace the rows held).
    virtual void commentPageShowing(const PagedFeed::Page& page, const base::Value& reply) {}
    // A good page's rows are in and the feed knows whether more follow.
    virtual void commentPageShown(const PagedFeed::Page& page) {}
    // The server kept a comment; `row` is not placed yet.
    virtual void commentSent(const Row& row, const Target& target) = 0;
    // The comment was not kept (the reason is already shown): its text and target are the owner's
    // again.
    virtual void commentSendFailed(const std::string& text, const Target& target) {}
    // Held while a send's answer is out.
    virtual std::shared_ptr<const void> commentSendKeepAlive() { return nullptr; }
  };

  static std::shared_ptr<Self> make(std::weak_ptr<Owner> owner, PagedFeed::Options paging) {
    auto thread = std::make_shared<Self>(std::move(owner), std::move(paging));
    thread->feed_->load = thread->bind(&Self::requestPage);
    return thread;
  }
  VQCommentThreadOf(std::weak_ptr<Owner> owner, PagedFeed::Options paging)
      : owner_(std::move(owner)), feed_(PagedFeed::make(std::move(paging))) {}

  const std::shared_ptr<PagedFeed>& feed() const { return feed_; }
  const Rows& rows() const { return rows_; }
  void clearRows() {
    rows_.clear();
    feed_->rowsChanged(0);
  }
  void insertRow(Row row, size_t at) {
    rows_.insert(rows_.begin() + std::min(at, rows_.size()), std::move(row));
    feed_->rowsChanged(rows_.size());
  }

  // Sends `text` as a reply to `target`, or as a plain comment without one.
  void send(const std::string& text, const Target& target) {
    auto owner = owner_.lock();
    if (!owner) return;
    auto keep = owner->commentSendKeepAlive();
    VQNetworking::sharedInstance().POST(
        owner->commentSendPath(), owner->commentSendParameters(text, target),
        [keep, answered = this->template guarded<Self>([text, target](Self& thread, const base::Value& reply) {
           thread.sendAnswered(text, target, reply);
         })](const VQNetworking::Task&, const base::Value& reply) { answered(reply); },
        [keep, failed = this->template guarded<Self>([text, target](Self& thread, const base::Error& error) {
           thread.sendFailed(text, target, VQErrorInfo::errorInfoStatus(error));
         })](const VQNetworking::Task&, const base::Error& error) { failed(error); });
  }

  // What a send's reply says when it is no kept comment (VQSendRefusal).
  static std::optional<std::string> sendRefusal(const base::Value& reply) { return VQSendRefusal::of(reply); }
  static constexpr const char* kUnreadableText = VQSendRefusal::kUnreadableText;
  static constexpr int64_t kUnreadableCode = VQSendRefusal::kUnreadableCode;

 private:
  void requestPage(const PagedFeed::Page& page) {
    auto owner = owner_.lock();
    if (!owner) return;
    VQNetworking::sharedInstance().POST(
        owner->commentListPath(), owner->commentPageParameters(page),
        feed_->answering(
            page,
            this->template guarded<Self>([page](Self& thread, const VQNetworking::Task&, const base::Value& reply) {
              thread.pageAnswered(page, reply);
            }),
            this->template guarded<Self>([](Self& thread, const VQNetworking::Task&, const base::Value& reply) {
              if (base::intValue(reply, "code") == 200) return;
              if (auto owner = thread.owner_.lock()) {
                owner->commentSupersededPageFailed(Failure::Refused, base::stringValue(reply, "msg"));
              }
            })),
        feed_->answering(
            page,
            this->template guarded<Self>([page](Self& thread, const VQNetworking::Task&, const base::Error& error) {
              thread.transportFailed(page, error);
            }),
            this->template guarded<Self>([](Self& thread, const VQNetworking::Task&, const base::Error& error) {
              if (auto owner = thread.owner_.lock()) {
                owner->commentSupersededPageFailed(Failure::Transport, VQErrorInfo::errorInfoStatus(error));
              }
            })));
  }

  void pageAnswered(const PagedFeed::Page& page, const base::Value& reply) {
    auto owner = owner_.lock();
    if (!owner) return;
    owner->commentPageAnswered(page);
    if (!feed_->accepts(page, reply, [&](const base::Error& error) {
          owner->commentPageFailed(page, Failure::Unreadable, VQErrorInfo::errorInfoStatus(error));
        })) {
      return;
    }
    owner->commentPageReceived(page, reply);
    if (base::intValue(reply, "code") != 200) {
      feed_->refused(page);
      owner->commentPageFailed(page, Failure::Refused, base::stringValue(reply, "msg"));
      return;
    }
    std::optional<Rows> rows = owner->commentRowsOf(reply);
    if (!rows) {
      feed_->refused(page);
      owner->commentPageFailed(page, Failure::Malformed, {});
      return;
    }
    owner->commentPageShowing(page, reply);
    if (page.replaces()) rows_.clear();
    rows_.insert(rows_.end(), rows->begin(), rows->end());
    const std::string lastID = rows_.empty() ? std::string() : owner->commentKeyOf(rows_.back());
    feed_->arrived(page, rows->size(), rows_.size(), lastID);
    owner->commentPageShown(page);
  }

  void transportFailed(const PagedFeed::Page& page, const base::Error& error) {
    feed_->failed(page);
    auto owner = owner_.lock();
    if (!owner) return;
    owner->commentPageAnswered(page);
    owner->commentPageFailed(page, Failure::Transport, VQErrorInfo::errorInfoStatus(error));
  }

  void sendAnswered(const std::string& text, const Target& target, const base::Value& reply) {
    auto owner = owner_.lock();
    if (!owner) return;
    if (auto refusal = sendRefusal(reply)) return sendFailed(text, target, *refusal);
    if (auto row = owner->commentSentRow(reply, text, target)) {
      owner->commentSent(*row, target);
    } else {
      owner->commentSendFailed(text, target);
    }
  }

  void sendFailed(const std::string& text, const Target& target, const std::string& message) {
    VQProgressHUD::showErrorWithStatus(message);
    if (auto owner = owner_.lock()) owner->commentSendFailed(text, target);
  }

  std::weak_ptr<Owner> owner_;
  std::shared_ptr<PagedFeed> feed_;
  Rows rows_;
};
