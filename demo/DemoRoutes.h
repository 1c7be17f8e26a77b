#pragma once
// The demo server's routes, one installer per feature area (demo/Demo<Area>.cpp), and the reply
// helpers they share. A later area adds its file and one line in DemoServer.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"
#include "platform/testing/TestServer.h"

namespace testing_support {

class DemoState;
class DemoInformation;
class DemoActivityDrafts;
class DemoFriendCircle;

// "Login", "User/UserInfo", "Login/CheckToken", "User/Noread" under /v3_1.
void installAccountRoutes(TestServer& server, DemoState& state);
// File-server uploads under /mobiletools/ and downloads under /uploads/ and /files/.
void installFileRoutes(TestServer& server, DemoState& state);
// "App/Page": the launch picture (a fixture file on this server) and the countdown.
void installLaunchRoutes(TestServer& server, DemoState& state);
// "Update/Footer" and "download/rule.php" on the host root, "User/ValidatePwd" under /v3_1, and
// "/demo/signInElsewhere" (form or query "username", default "demo") that retires the user's token.
void installLoginRoutes(TestServer& server, DemoState& state);
// "Search/SearchBanner", "Search/List" and the search sections' "more" lists under /v3_1, over the
// information items and the branches.
void installInformationSearchRoutes(TestServer& server, DemoState& state, DemoInformation& information);
// "App/News" (channels and publishing rights) and the channel list "News/List" paged by "page_index",
// with the channel's banner or shortcut buttons.
void installInformationNewsRoutes(TestServer& server, DemoState& state, DemoInformation& information);
// The detail pages of news items and activities: detail, web page, comments, likes, collections and
// the publisher branch's follow.
void installInformationDetailRoutes(TestServer& server, DemoState& state, DemoInformation& information);
// "News/NewsAffix" and the attachment files it points to under /attachments/.
void installInformationFilesRoutes(TestServer& server, DemoState& state, DemoInformation& information);
// "Activities/ActAffix".
void installInformationAttachmentsRoutes(TestServer& server, DemoState& state, DemoInformation& information);
// The friend circle: "Moments/MomentsType" (and "moments/momentstype"), "Moments/CommentNoread",
// "Moments/List" paged by "last_id", "Moments/Praise" and "Moments/Comment", over the demo's friend circle.
void installInteractionRoutes(TestServer& server, DemoState& state, DemoFriendCircle& circle);
// The friend circle's solutions: "moments/getSolutionList", "moments/getSolutionInfo",
// "moments/PraiseSolution", "moments/commentSolution", "moments/getMoreComments",
// "moments/getMorePraises", "moments/createSolution" and "moments/getEarlierSolutions", over the
// demo's friend circle.
void installSolutionRoutes(TestServer& server, DemoState& state, DemoFriendCircle& circle);
// "Moments/Create": a new post, with media the file server stored, at the top of the friend circle.
void installFriendCirclePublishRoutes(TestServer& server, DemoState& state, DemoFriendCircle& circle);
// The people who liked a friend-circle post ("Moments/Zanlist") and who solved it ("moments/acceptlist").
void installFriendCircleLikeRoutes(TestServer& server, DemoState& state, DemoFriendCircle& circle);
// A post's page: "Moments/Detail", and "moments/delete" and "moments/deletecomment" for the author.
void installFriendCircleDetailRoutes(TestServer& server, DemoState& state, DemoFriendCircle& circle);
// The personal centre: "User/GetUserCredit", the profile's "User/Modify…" requests and
// "User/NationList", "User/ModifyPassword", "Logout" and the page "Personal/Instructions", over the
// signed-in user's record.
void installPersonalRoutes(TestServer& server, DemoState& state);
// Activity publishing: "Publish/BeforeBranchPublish", "Publish/BeforeUnitPublish", "Publish/RegimenList",
// "Publish/BranchActPublish" and "Publish/UnitActPublish" (a published activity joins the information
// lists) and the drafts' "Activitybox/AddActBox", "Activitybox/ModifyActBox" and "Activitybox/BoxInfo".
void installActivityRoutes(TestServer& server, DemoState& state, DemoInformation& information,
                           DemoActivityDrafts& drafts);
// The notices the demo pushes ("/demo/pushes") and their detail page and attachments.
void installNoticeRoutes(TestServer& server, DemoState& state);
// The study tab: tiles, the categories of the three homes (the shortcut buttons open the
// materials'), their lists and pages, reading time, experiences, quizzes and questionnaires.
inline constexpr const char* kStudyCategoriesPath = "Study/List";
inline constexpr const char* kStudyMaterialsPath = "Study/DataList";
inline constexpr const char* kStudyMaterialPagePath = "Study/DataPage";
inline constexpr const char* kStudyVideoCategoriesPath = "Study/VideoCategories";
inline constexpr const char* kStudyVideosPath = "Study/VideoList";
inline constexpr const char* kStudyVideoPagePath = "Study/VideoPage";
inline constexpr const char* kStudyOfficeCategoriesPath = "Study/OfficeCategories";
inline constexpr const char* kStudyOfficePath = "Study/OfficeList";
inline constexpr const char* kStudyOfficePagePath = "Study/OfficePage";
void installStudyRoutes(TestServer& server, DemoState& state, DemoInformation& information);
// The organisation pages: the homes "Orghomepage/UnitView", "/DeptView", "/BranchView" and their tabs,
// the structure "Structure/Index", "Structure/DeptInfo", "Structure/BranchDetailInfo", and a
// branch's activities "Activities/BranchActList" (its follow is the detail pages' toggle).
void installOrganizationRoutes(TestServer& server, DemoState& state, DemoInformation& information);
// The management hub's tools "App/Manage", with the notices' unread count on the notice tool.
void installManagementRoutes(TestServer& server, DemoState& state);
// The big-data statistics: "Bigdata/GetTimeList", "Bigdata/GetDeptList", the rankings
// "Bigdata/CreditRankList", "Bigdata/StudyCreditRankList", "Bigdata/StudyTimeRankList", the unit
// statistics "Bigdata/UnitLifeForm" and "Bigdata/UnitLifeFormDetail", and the dues calculator's
// page "system/toolsCalcInfo".
void installBigDataRoutes(TestServer& server, DemoState& state);
// The personal centre's lists: what the user commented on, liked and collected (from the information
// articles), the user's publications, the followed branches, the activity drafts box ("Activitybox/List",
// "Activitybox/DelActBox") and the feedback form; "/demo/feedback" answers the user's stored feedback.
// Seeds a few of each for the demo account.
void installPersonalListRoutes(TestServer& server, DemoState& state, DemoInformation& information,
                               DemoActivityDrafts& drafts);
// The approvals: pending work information "Pending/ActList", "Pending/PartyList" (paged by "last_id")
// with their detail, page, pass and reject, and the member applications "Managemember/List",
// "/Detail", "/MemberType", "/Audit". A decided item leaves its list.
void installApprovalRoutes(TestServer& server, DemoState& state);
// "User/CreditInfo": the signed-in user's points, level, level thresholds and point tasks.
void installCreditRoutes(TestServer& server, DemoState& state);

// Mutual help: "Help/TypeList", "Help/List" by type and keyword, "Help/AddHelp", "Help/Detail",
// "Help/GetMoreCmt", "Help/PostComment", "Help/CmtPraise" and "Help/Pass" (the asker only).
void installMutualHelpRoutes(TestServer& server, DemoState& state);

namespace demo {

inline constexpr const char* kAPIPrefix = "/v3_1/";

// The route of an API path: kAPIPrefix + path.
std::string api(std::string_view path);

// A field of the form body, else of the query.
std::string field(const RecordedRequest& request, const std::string& key);
// The envelope {"code": code, "msg": msg} with the extra top-level fields.
Reply envelope(int code, const std::string& msg, base::Value extra = base::Value::object());
// The reply for a missing or stale token: code 1003.
Reply signedOut();
// The reply for an id the demo never handed out.
Reply notFound();
// Text placed into a page as text, never as markup.
std::string escapeHTML(const std::string& text);
// The attachment records of the two demo attachment files (served under /attachments/).
base::Value attachmentList(const std::string& serverURL);
// One page of rows by "page_index" (from 1) and "page_size" (1 to 100; 20 when absent).
base::Value pageOf(const std::vector<base::Value>& rows, const RecordedRequest& request);

}  // namespace demo

}  // namespace testing_support
