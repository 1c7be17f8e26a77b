// The demo's activity publishing: the forms' lists, a published activity joining the information
// lists, and drafts that come back as the forms read them.
#include <gtest/gtest.h>

#include "tests/demo/DemoFixture.h"

using DemoActivityTest = demo_test::DemoFixture;

TEST_F(DemoActivityTest, APublishedActivityLeadsItsChannelAndARefusedOneIsNowhere) {
  const std::string token = login();
  // The form's setup must hand out non-empty type and member lists, and the second type carries
  // its own list array.
  const base::Value start = post("Publish/BeforeBranchPublish", {{"token", token}});
  ASSERT_EQ(base::intValue(start, "code"), 200);
  ASSERT_FALSE(start["types"].empty());
  ASSERT_FALSE(start["members"].empty());
  EXPECT_TRUE(start["types"][1]["list"].is_array());

  // A title of one space is refused as empty, so titles are judged after trimming.
  const base::Value refused = post("Publish/BranchActPublish", {{"token", token}, {"title", " "}, {"time", "2026-01-04"}});
  EXPECT_EQ(base::intValue(refused, "code"), 400);
  EXPECT_EQ(base::stringValue(refused, "msg"), "标题不能为空");

  struct Case {
    const char* path;
    base::Value fields;
    const char* channel;
  };
  // Each publishing route is paired with the News/List type its activity should lead: branch
  // activities under "3", unit ones under "1".
  const std::vector<Case> cases = {
      {"Publish/BranchActPublish", {{"title", "支部新活动"}, {"due", "m1,m2"}, {"img", "/uploads/x.jpeg"}}, "3"},
      {"Publish/UnitActPublish", {{"title", "部门新活动"}, {"dept_id", "21"}}, "1"},
  };
  for (const auto& c : cases) {
    // The case's fields are copied so that the token, time and content shared by both routes can
    // be added without touching the table.
    base::Value fields = c.fields;
    fields["token"] = token;
    fields["time"] = "2026-01-04";
    fields["content"] = "正文";
    const base::Value reply = post(c.path, fields);
    ASSERT_EQ(base::intValue(reply, "code"), 200) << reply.dump();
    const base::Value list = post("News/List", {{"token", token}, {"type", c.channel}});
    ASSERT_FALSE(list["data"].empty());
    // The new activity heads its channel under the id the publish reply returned, and type 2 marks
    // it as an activity in the list.
    EXPECT_EQ(list["data"][0]["title"], c.fields["title"]);
    EXPECT_EQ(list["data"][0]["id"], reply["id"]);
    EXPECT_EQ(list["data"][0]["type"], 2);
    // It opens like every activity the lists hand out.
    const base::Value detail = post("Activities/Detail", {{"token", token}, {"id", reply["id"]}});
    EXPECT_EQ(base::intValue(detail, "code"), 200) << detail.dump();
  }
  const base::Value branchList = post("News/List", {{"token", token}, {"type", "3"}});
  // The image stored as a relative upload path is listed as an absolute URL on the demo server.
  EXPECT_EQ(base::stringValue(branchList["data"][0], "img"), demo.url() + "/uploads/x.jpeg");
}

TEST_F(DemoActivityTest, ADraftIsReadBackUnderTheFormsKeysAndCanBeModified) {
  const std::string token = login();
  const base::Value saved = post("Activitybox/AddActBox", {{"token", token},
                                                          {"type", "1"},
                                                          {"title", "草稿"},
                                                          {"time", "2026-01-03"},
                                                          {"address", "礼堂"},
                                                          {"form", "2"},
                                                          {"group_id", "g1,g2"},
                                                          {"due", "m1,m2"},
                                                          {"actual", "m1"},
                                                          {"img", "/uploads/a.jpeg;/uploads/b.jpeg"},
                                                          {"video_thumb", "/uploads/t.jpg"}});
  ASSERT_EQ(base::intValue(saved, "code"), 200) << saved.dump();
  // The cover is the first of the semicolon-separated images, made absolute.
  EXPECT_EQ(saved["cover"], demo.url() + "/uploads/a.jpeg");
  const std::string id = base::stringValue(saved, "id");

  // BoxInfo reads the draft back under the form's keys. Address becomes place, form becomes
  // class_id, comma lists become arrays, and each image becomes {id: stored path, url: absolute
  // URL}.
  base::Value data = post("Activitybox/BoxInfo", {{"token", token}, {"id", id}})["data"];
  EXPECT_EQ(data["place"], "礼堂");
  EXPECT_EQ(data["class_id"], "2");
  EXPECT_EQ(data["group_id"], base::Value::array({"g1", "g2"}));
  EXPECT_EQ(data["due"], base::Value::array({"m1", "m2"}));
  EXPECT_EQ(data["img_arr"][1], base::Value({{"id", "/uploads/b.jpeg"}, {"url", demo.url() + "/uploads/b.jpeg"}}));
  EXPECT_EQ(data["video_thumb_url"], demo.url() + "/uploads/t.jpg");

  // Modify replaces the draft rather than merging into it: the address was not sent, so place
  // reads back empty.
  const base::Value modified = post("Activitybox/ModifyActBox", {{"token", token}, {"id", id}, {"type", "1"}, {"title", "草稿二"}});
  ASSERT_EQ(base::intValue(modified, "code"), 200);
  data = post("Activitybox/BoxInfo", {{"token", token}, {"id", id}})["data"];
  EXPECT_EQ(data["title"], "草稿二");
  EXPECT_EQ(data["place"], "");

  // A type 2 draft carries a regimen id, which BoxInfo expands into its name and a non-empty list
  // of choices.
  const base::Value unit = post("Activitybox/AddActBox", {{"token", token}, {"type", "2"}, {"title", "部门草稿"},
                                                         {"time", "2026-01-04"}, {"regimen_id", "32"}});
  data = post("Activitybox/BoxInfo", {{"token", token}, {"id", unit["id"]}})["data"];
  EXPECT_EQ(data["regimen_name"], "基层组织建设");
  EXPECT_FALSE(data["regimen_arr"].empty());

  EXPECT_NE(base::intValue(post("Activitybox/BoxInfo", {{"token", token}, {"id", "d999"}}), "code"), 200);
  EXPECT_NE(base::intValue(post("Activitybox/ModifyActBox", {{"token", token}, {"id", "d999"}, {"title", "x"}}), "code"), 200);
  // Only draft types 1 and 2 are accepted, and a stale token answers 1003 rather than a plain
  // failure.
  EXPECT_EQ(base::intValue(post("Activitybox/AddActBox", {{"token", token}, {"type", "3"}, {"title", "x"}}), "code"), 400);
  EXPECT_EQ(base::intValue(post("Activitybox/BoxInfo", {{"token", "stale"}, {"id", id}}), "code"), 1003);
}
