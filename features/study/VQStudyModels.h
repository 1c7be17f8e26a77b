#pragma once
// The study feature's value models as the server sends them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextLayout.h"

// A category of a study home: its list's request path, its title and its type ("type_id" of the
// list's requests). The three homes share one shape.
struct VQStudyCategoryModel {
  std::optional<std::string> ca;     // "ca"
  std::optional<std::string> title;  // "name"
  std::optional<std::string> type;   // "type"

  static const base::KeyTable<VQStudyCategoryModel>& keyTable();
  bool operator==(const VQStudyCategoryModel& other) const { return keyTable().equal(*this, other); }
};
using VQStudyDataHomeModel = VQStudyCategoryModel;
using VQStudyVideoHomeModel = VQStudyCategoryModel;
using VQStudyOfficeHomeModel = VQStudyCategoryModel;

// A row of the material and study-office lists.
struct VQStudyDataCellModel {
  std::optional<std::string> ca;         // "ca": the item's page
  std::optional<std::string> dataID;     // "id": sent to the page as "mid"
  std::optional<std::string> title;      // "name"
  std::optional<std::string> origin;     // "unit"
  std::optional<std::string> studyTime;  // "study_time": minutes studied, as sent

  static const base::KeyTable<VQStudyDataCellModel>& keyTable();
};
using VQStudyOfficeCellModel = VQStudyDataCellModel;

// A row of the video list.
struct VQStudyVideoCellModel {
  std::optional<std::string> ca;      // "ca"
  std::optional<std::string> newsID;  // "id"
  std::optional<std::string> title;   // "name"
  std::optional<std::string> origin;  // "unit"
  std::optional<std::string> cover;   // "img"
  std::optional<std::string> date;    // "date": carried, not shown

  static const base::KeyTable<VQStudyVideoCellModel>& keyTable();
};

// The experience an experience answers ("re_cmt").
struct VQStudyReplyModel {
  std::optional<std::string> replayUserName;        // "name"
  std::optional<std::string> replayCommentContent;  // "comment"

  bool hasQuote() const { return replayUserName && !replayUserName->empty(); }
  static const base::KeyTable<VQStudyReplyModel>& keyTable();
};

struct VQStudyCheckExperienceListModel {
  std::optional<std::string> commentId;  // "id": the paging cursor
  std::optional<std::string> userId;     // "uid"
  std::optional<std::string> name;       // "name"
  std::optional<std::string> avatar;     // "favicon"
  std::optional<std::string> time;       // "time"
  std::optional<std::string> content;    // "content"
  std::optional<std::string> type;       // "special": the role badge
  VQStudyReplyModel replayDic;           // "re_cmt"

  // Laid out when a page arrives (and when the row folds or unfolds), never while drawing.
  double nameLabelHeight = 0;
  double dateLabelHeight = 0;
  double contentLabelRealHeight = 0;
  double contentLabelLimitHeight = 0;
  double toCommentContentHeight = 0;
  double cellHeight = 0;
  long contentRowCount = 0;
  bool isShowMoreContentStatus = false;
  std::optional<ui::RichText> contentAttributedString;
  std::shared_ptr<const ui::RichTextLayout> contentTextLayout;

  static const base::KeyTable<VQStudyCheckExperienceListModel>& keyTable();
};

// The answering statistics ("data" of "paper/myQuiz").
struct VQAnswerInfoModel {
  std::optional<std::string> numberOfQuestions;  // "total"
  std::optional<std::string> accuracy;           // "percent"
  std::optional<std::string> daTiZongShu;        // "total_question"
  std::optional<std::string> daTiZhengQueShu;    // "right"
  int64_t numberOfTodayQuestions = 0;            // "quiz_num"
  int64_t dailyLimit = 0;                        // "quiz_limit"

  static const base::KeyTable<VQAnswerInfoModel>& keyTable();
};

// A practice paper.
struct VQAnswerCellModel {
  std::optional<std::string> tID;    // "id"
  std::optional<std::string> title;  // "title"

  static const base::KeyTable<VQAnswerCellModel>& keyTable();
};

struct VQQuestionnaireCellModel {
  std::optional<std::string> qID;    // "id"
  std::optional<std::string> title;  // "title"
  std::optional<std::string> name;   // "unit"
  bool isJoin = false;               // "isjoined"
  int64_t numberOfPerson = 0;        // "joinnum"
  int64_t numberOfDate = 0;          // "day_remain"

  static const base::KeyTable<VQQuestionnaireCellModel>& keyTable();
};
