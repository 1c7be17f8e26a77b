// The upload chain both forms share, on the branch form: order, skipping what is on the server,
// the retry, and the checks that run before anything is sent.
#include <gtest/gtest.h>

#include <type_traits>

#include "core/net/VQErrorInfo.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Strings.h"
#include "platform/services/Analytics.h"
#include "tests/features/activity/ActivityFormFixture.h"

using namespace activity_test;

namespace {

// No members of its own: the chain tests run on the shared activity form fixture under a suite
// name of their own.
class ActivityChainTest : public ActivityFormTest {};

TEST_F(ActivityChainTest, PhotosGoOneByOneAndARetrySendsOnlyTheRefusedOne) {
  auto form = openBranch();
  fill(form->issueModel);
  // Three tiles with gaps between them, each with its own bytes: the seeds are 0, 120 and 200.
  for (int tile : {0, 3, 5}) ASSERT_TRUE(form->saveTmpImage(jpeg(uint8_t(40 * tile)), tile));
  // The upload at index 1 is refused, and the photo of tile 3 is the second one sent.
  failUploadAt = 1;

  publishThroughPassword();
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "存储失败");
  EXPECT_EQ(alert->message, "是否继续上传?");
  // A refused photo halts the chain before the publish request, and the alert asks whether to go
  // on.
  EXPECT_EQ(requestCount("Publish/BranchActPublish"), 0u);
  ASSERT_TRUE(driver.answerAlert("继续上传"));
  settle();

  // The retry sends only tile 3 again. Tile 0 is already stored and is skipped, and tile 5 follows
  // in tile order.
  EXPECT_EQ(uploadLog(), (std::vector<std::string>{
                             "/mobiletools/uploadfile Branch_Activity_Image_0.jpeg",
                             "/mobiletools/uploadfile Branch_Activity_Image_3.jpeg",
                             "/mobiletools/uploadfile Branch_Activity_Image_3.jpeg",
                             "/mobiletools/uploadfile Branch_Activity_Image_5.jpeg",
                         }));
  ASSERT_EQ(requestCount("Publish/BranchActPublish"), 1u);
  // "img" joins the stored paths with ";" in tile order. The server's prefixes 0, 2 and 3 skip 1,
  // the number that the refused request took.
  EXPECT_EQ(lastForm("Publish/BranchActPublish")["img"],
            "/uploads/0-Branch_Activity_Image_0.jpeg;/uploads/2-Branch_Activity_Image_3.jpeg;"
            "/uploads/3-Branch_Activity_Image_5.jpeg");
  // The files the server got are the staged ones.
  auto requests = server.requestsTo("/mobiletools/uploadfile");
  // Four requests in all, the refused one included; the first carries tile 0's staged bytes
  // unchanged.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].parts[0].content, base::FileSystem::readBytes(VQActivityStaging::imagePath(0)).value_or(""));
}

// Every publish in this test is refused until the answer is changed below.
TEST_F(ActivityChainTest, AFailedPublishKeepsTheUploadsAndASecondSendUploadsNothing) {
  answer("Publish/BranchActPublish", {{"code", 400}, {"msg", "稍后再试"}});
  auto form = openBranch();
  fill(form->issueModel);
  ASSERT_TRUE(form->saveTmpImage(jpeg(1), 0));
  publishThroughPassword();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "稍后再试");
  // A refused publish must end the submitting state, or the second send below would be turned
  // away.
  EXPECT_FALSE(form->isSubmitting());

  answer("Publish/BranchActPublish", {{"code", 200}, {"msg", "ok"}});
  publishThroughPassword();
  // The photo stored by the first send is kept, so the second send publishes without uploading
  // again.
  EXPECT_EQ(uploadLog().size(), 1u);
  EXPECT_EQ(requestCount("Publish/BranchActPublish"), 2u);
  EXPECT_EQ(VQProgressHUD::lastMessage(), "发布成功");
}

TEST_F(ActivityChainTest, TheFormsChecksRunBeforeThePasswordAndAnyUpload) {
  struct Case {
    const char* name;
    std::function<void(VQPartyBranchActivityIssueModel&)> spoil;
    const char* message;
  };
  // Whitespace alone, the ideographic space included, counts as blank; an empty content and a
  // blank one get the same message.
  const std::vector<Case> cases = {
      {"blank title", [](auto& m) { m.title = "  \n"; }, "请输入活动标题"},
      {"no time", [](auto& m) { m.time.reset(); }, "请输入活动时间"},
      {"blank address", [](auto& m) { m.address = " \t\u3000"; }, "请输入活动地点"},
      {"no type", [](auto& m) { m.activityType.reset(); }, "请输入活动形式"},
      {"no due member", [](auto& m) { m.dueMembers.clear(); }, "应到党员数不能为0"},
      {"no actual member", [](auto& m) { m.actualMembers.clear(); }, "实到党员数不能为0"},
      {"blank content", [](auto& m) { m.content = "  "; }, "请输入活动内容"},
      {"empty content", [](auto& m) { m.content = ""; }, "请输入活动内容"},
  };
  auto form = openBranch();
  ASSERT_TRUE(form->saveTmpImage(jpeg(1), 0));
  for (const auto& c : cases) {
    // The model is rebuilt and filled each round, so only the one spoiled field can fail the
    // checks.
    form->issueModel = {};
    fill(form->issueModel);
    c.spoil(form->issueModel);
    ASSERT_TRUE(driver.tap("发布"));
    settle();
    auto alert = driver.currentAlert();
    ASSERT_TRUE(alert) << c.name;
    EXPECT_EQ(alert->title, c.message) << c.name;
    // The alert must be dismissed before the next tap on "发布", or currentAlert would still show
    // this case's alert.
    ASSERT_TRUE(driver.answerAlert("确定"));
    settle();
  }
  // No case reached the password prompt or the upload chain.
  EXPECT_TRUE(uploadLog().empty());
  EXPECT_EQ(requestCount("User/ValidatePwd"), 0u);
}

// On the branch form a line break is content in the address and in the text (only the title trims
// line breaks): such a form goes through the password to the server as typed.
TEST_F(ActivityChainTest, LineBreaksAreContentInTheBranchAddressAndText) {
  auto form = openBranch();
  fill(form->issueModel);
  form->issueModel.address = "\n";
  form->issueModel.content = " \n ";
  publishThroughPassword();
  // The password is asked once, and the text goes out unchanged.
  EXPECT_EQ(requestCount("User/ValidatePwd"), 1u);
  ASSERT_EQ(requestCount("Publish/BranchActPublish"), 1u);
  auto sent = lastForm("Publish/BranchActPublish");
  EXPECT_EQ(sent["address"], "\n");
  EXPECT_EQ(sent["content"], " \n ");
}

// The host and the address's length are the model's to check, once the media are on the server:
// the refusal shows in the overlay, and the photo sent stays sent.
TEST_F(ActivityChainTest, TheModelsChecksRefuseAfterTheUploadsWhichStay) {
  struct Case {
    const char* name;
    std::function<void(VQPartyBranchActivityIssueModel&)> spoil;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no host", [](auto& m) { m.compere.reset(); }, "主持人不能为空"},
      {"long address", [](auto& m) { m.address = std::string(101, 'a'); }, "地址不能超过100字"},
      {"long host", [](auto& m) { m.compere = std::string(51, 'h'); }, "主持人不能超过50字"},
  };
  auto form = openBranch();
  ASSERT_TRUE(form->saveTmpImage(jpeg(1), 0));
  for (const auto& c : cases) {
    fill(form->issueModel);
    c.spoil(form->issueModel);
    publishThroughPassword();
    EXPECT_EQ(VQProgressHUD::lastMessage(), c.message) << c.name;
    EXPECT_FALSE(driver.currentAlert()) << c.name;
    EXPECT_FALSE(form->isSubmitting()) << c.name;
    // The log stays at one upload in every case: the photo is stored on the first round and is not
    // sent again.
    EXPECT_EQ(uploadLog().size(), 1u) << c.name;
  }
  // Each case got through the password, three in all, yet no publish went out.
  EXPECT_EQ(requestCount("User/ValidatePwd"), cases.size());
  EXPECT_EQ(requestCount("Publish/BranchActPublish"), 0u);

  // With a valid model the stored path is sent as it was kept from the refused rounds.
  fill(form->issueModel);
  publishThroughPassword();
  EXPECT_EQ(uploadLog().size(), 1u);
  ASSERT_EQ(requestCount("Publish/BranchActPublish"), 1u);
  EXPECT_EQ(lastForm("Publish/BranchActPublish")["img"], "/uploads/0-Branch_Activity_Image_0.jpeg");
}

TEST_F(ActivityChainTest, ADraftWithoutATitleIsRefusedAfterItsUploadsWhichStay) {
  answer("Activitybox/AddActBox", {{"code", 200}, {"msg", "ok"}, {"cover", ""}});
  auto form = pushForm<Branch>();
  ASSERT_TRUE(form->saveTmpImage(jpeg(1), 0));
  ASSERT_TRUE(tapBack());
  ASSERT_TRUE(driver.answerAlert("保存草稿"));
  settle();
  // The missing title is only found after the photo is uploaded, and the form stays open.
  EXPECT_EQ(VQProgressHUD::lastMessage(), "请输入标题");
  EXPECT_EQ(uploadLog(), (std::vector<std::string>{"/mobiletools/uploadfile Branch_Activity_Image_0.jpeg"}));
  EXPECT_EQ(requestCount("Activitybox/AddActBox"), 0u);
  EXPECT_EQ(navigation->topViewController(), form);

  form->issueModel.title = "半成品";
  ASSERT_TRUE(tapBack());
  ASSERT_TRUE(driver.answerAlert("保存草稿"));
  settle();
  // The second save reuses the stored upload and sends no photo again.
  EXPECT_EQ(uploadLog().size(), 1u);
  ASSERT_EQ(requestCount("Activitybox/AddActBox"), 1u);
  EXPECT_EQ(lastForm("Activitybox/AddActBox")["img"], "/uploads/0-Branch_Activity_Image_0.jpeg");
}

// A reopened draft's photos are on the server: none is uploaded again, and every one of them goes
// out in "img" in the draft's order, also those beyond the grid's eight tiles. A photo the draft
// names without an id cannot be sent back and leaves no empty place in "img".
TEST_F(ActivityChainTest, EveryDraftPhotoGoesOutAgainBeyondTheEighthTile) {
  base::Value photos = base::Value::array();
  std::vector<std::string> ids;
  for (int n = 1; n <= 9; ++n) {
    ids.push_back("p" + std::to_string(n));
    photos.push_back({{"id", ids.back()}, {"url", "/files/" + ids.back() + ".png"}});
  }
  // An entry with no id, placed between p4 and p5, makes ten entries in all.
  photos.insert(photos.begin() + 4, base::Value{{"url", "/files/none.png"}});
  answer("Activitybox/BoxInfo", {{"code", 200},
                                 {"data",
                                  {{"title", "主题党日"},
                                   {"time", "2026-01-04"},
                                   {"place", "三楼会议室"},
                                   {"compere", "张三"},
                                   {"class_id", "1"},
                                   {"due", base::Value::array({"7"})},
                                   {"actual", base::Value::array({"7"})},
                                   {"content", "学习讨论"},
                                   {"img_arr", photos}}}});
  auto form = openBranch([](Branch& f) { f.draftId = "5"; });
  publishThroughPassword();
  EXPECT_TRUE(uploadLog().empty());
  ASSERT_EQ(requestCount("Publish/BranchActPublish"), 1u);
  // Nine ids joined with ";", with no gap where the idless entry stood and none cut at eight.
  EXPECT_EQ(lastForm("Publish/BranchActPublish")["img"], base::join(ids, ";"));
}

TEST_F(ActivityChainTest, ATransportFailureIsATimeOutThatTellsTheErrorsText) {
  // Each upload reply is written out and then the connection is closed, so the client sees a
  // transport error and no usable answer.
  server.onPrefix("/mobiletools/", [](const testing_support::RecordedRequest&) {
    testing_support::Reply reply = testing_support::Reply::json({{"code", 200}});
    reply.closeConnection = true;
    return reply;
  });
  auto form = openBranch();
  fill(form->issueModel);
  ASSERT_TRUE(form->saveTmpImage(jpeg(1), 0));
  publishThroughPassword();
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "请求超时");
  // The message carries the error's own text, checked here only by a fragment.
  EXPECT_NE(alert->message.find("(C"), std::string::npos) << alert->message;
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消发布", "继续上传"}));
  ASSERT_TRUE(driver.answerAlert("取消发布"));
  settle();
  // "取消发布" ends the submitting state and sends no publish request.
  EXPECT_FALSE(form->isSubmitting());
  EXPECT_EQ(requestCount("Publish/BranchActPublish"), 0u);
}

TEST_F(ActivityChainTest, ASuccessWithoutAStoredIdIsNoUpload) {
  // A code of 200 with an empty stored value is taken as a failed upload.
  server.onPrefix("/mobiletools/", [](const testing_support::RecordedRequest&) {
    return testing_support::Reply::json({{"code", 200}, {"data", {{"value", ""}}}});
  });
  auto form = openBranch();
  fill(form->issueModel);
  ASSERT_TRUE(form->saveTmpImage(jpeg(1), 0));
  publishThroughPassword();
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "是否继续上传?");
  // Nothing is recorded for the photo, and the model gets no image paths.
  EXPECT_TRUE(form->issueUploadImagesArray.empty());
  EXPECT_FALSE(form->issueModel.imagePaths.has_value());
}

TEST_F(ActivityChainTest, ASecondTapWhileSendingPublishesOnce) {
  // The publish answer is held back, so the form stays in the sending state until releaseHeld.
  hold("Publish/BranchActPublish", {{"code", 200}, {"msg", "ok"}});
  auto form = openBranch();
  fill(form->issueModel);
  ASSERT_TRUE(driver.tap("发布"));
  ui::AlertView::visibleAlertViews().back()->textFieldAtIndex(0)->setText("demo1234");
  ASSERT_TRUE(driver.answerAlert("验证"));
  ASSERT_TRUE(waitForRequests("Publish/BranchActPublish", 1));
  EXPECT_TRUE(form->isSubmitting());
  // A second publish and a save asked while the first publish is still on its way.
  form->publishActivity();
  form->saveDrafts();
  // One pump lets any alert or request from those calls appear before the checks below.
  base::RunLoop::main().pump();
  EXPECT_TRUE(ui::AlertView::visibleAlertViews().empty());
  releaseHeld();
  settle();
  EXPECT_EQ(requestCount("Publish/BranchActPublish"), 1u);
  EXPECT_EQ(requestCount("User/ValidatePwd"), 1u);
  // Neither the second tap nor the save sent a request or asked for the password again.
  EXPECT_EQ(requestCount("Activitybox/AddActBox"), 0u);
}

// A reopened draft left while its publish or its save is on the way: the answer still reaches the
// drafts box (the draft is deleted, or its row redrawn) and the analytics, and the user is told. The
// same for both forms.
TEST_F(ActivityChainTest, AnAnswerAfterTheFormWasLeftStillReachesTheDraftsBox) {
  struct Case {
    bool department;
    const char* action;
    bool drafts;
    const char* event;
    const char* message;
  };
  const Case cases[] = {
      {false, "Publish/BranchActPublish", false, "Statistics_Information_Branch_PublishActivity", "发布成功"},
      {false, "Activitybox/ModifyActBox", true, "Statistics_Information_Branch_SaveDrafts", "保存草稿成功"},
      {true, "Publish/UnitActPublish", false, "Statistics_Information_Department_PublishActivity", "发布成功"},
      {true, "Activitybox/ModifyActBox", true, "Statistics_Information_Department_SaveDrafts", "保存草稿成功"},
  };
  answer("Activitybox/BoxInfo", {{"code", 200}, {"data", {{"title", "草稿"}, {"time", "2026-01-04"}}}});
  // The tag carries the form type into the generic lambda, so one body serves both forms.
  auto leaveBeforeTheAnswer = [&](auto tag, const Case& c) {
    using Form = typename decltype(tag)::type;
    hold(c.action, {{"code", 200}, {"msg", "ok"}, {"cover", "/files/cover.png"}});
    std::vector<std::string> told;
    auto form = pushForm<Form>([&told](Form& f) {
      f.draftId = "5";
      // Index 3 is what both callbacks must report back.
      f.draftIndex = 3;
      f.publishCallback = [&told](int64_t index) { told.push_back("published " + std::to_string(index)); };
      f.modifyDraftCallback = [&told](const std::string& title, const std::string& cover, const std::string& date,
                                      int64_t index) {
        told.push_back(title + " " + cover + " " + date + " " + std::to_string(index));
      };
    });
    ASSERT_TRUE(form);
    fill(form->issueModel);
    if (c.drafts) {
      ASSERT_TRUE(tapBack());
      ASSERT_TRUE(driver.answerAlert("保存草稿"));
    } else {
      ASSERT_TRUE(driver.tap("发布"));
      ui::AlertView::visibleAlertViews().back()->textFieldAtIndex(0)->setText("demo1234");
      ASSERT_TRUE(driver.answerAlert("验证"));
    }
    ASSERT_TRUE(waitForRequests(c.action, 1));
    const std::string title = form->issueModel.title.value_or("");
    // The weak pointer shows that the form is destroyed before the held answer arrives.
    std::weak_ptr<Form> gone = form;
    navigation->popViewController(false);
    form.reset();
    base::RunLoop::main().pump();
    // Popping without animation and pumping once must free the form, or the test would not show
    // the answer outliving it.
    ASSERT_TRUE(gone.expired());

    releaseHeld();
    settle();
    // A saved draft reports its title, the reply's cover, the date and index 3; a publish reports
    // only the index.
    const std::string expected = c.drafts ? title + " /files/cover.png 2026-01-04 3" : "published 3";
    EXPECT_EQ(told, std::vector<std::string>{expected});
    EXPECT_EQ(services::Analytics::shared().events(c.event).size(), 1u);
    EXPECT_EQ(VQProgressHUD::lastMessage(), c.message);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.department ? "department " : "branch ") + c.action);
    if (c.department) {
      // std::type_identity is C++20; it passes the type without building a form.
      leaveBeforeTheAnswer(std::type_identity<Department>{}, c);
    } else {
      leaveBeforeTheAnswer(std::type_identity<Branch>{}, c);
    }
  }
}

TEST_F(ActivityChainTest, OpeningAFormEmptiesOnlyItsOwnStagingFolder) {
  // Files outside the staging folder: an attachment in its own cache folder and a file loose in
  // the caches.
  const auto attachment = base::Device::caches() / "ZFCache" / "report.pdf";
  const auto other = base::Device::caches() / "shortVideoThumb.jpg";
  // A photo left in staging by an earlier form, standing for stale work.
  const auto stale = VQActivityStaging::imagePath(2);
  for (const auto& file : {attachment, other, stale}) {
    ASSERT_TRUE(base::FileSystem::createDirectories(file.parent_path()));
    ASSERT_TRUE(base::FileSystem::writeAtomically(file, "bytes"));
  }
  // Opening the department form clears staging, yet the files beside it in the caches survive.
  openDepartment();
  EXPECT_TRUE(base::FileSystem::exists(attachment));
  EXPECT_TRUE(base::FileSystem::exists(other));
  EXPECT_FALSE(base::FileSystem::exists(stale));
}

}  // namespace
