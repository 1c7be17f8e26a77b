// The reply dictionary and the error texts.
#include <gtest/gtest.h>

#include "core/net/VQErrorInfo.h"
#include "core/net/VQServerCodeManager.h"
#include "core/net/VQUploadFileModel.h"

// validSuccess returns the body object itself when it is a dictionary; intValue still reads the
// string code "200" as 200.
TEST(VQServerCodeManager, OnlyDictionariesSurviveEverythingElseIsEmpty) {
  auto& manager = VQServerCodeManager::sharedInstance();
  const base::Value dict = {{"code", "200"}, {"data", {1, 2}}};
  // The reply dictionary is the body itself, not a copy of it.
  EXPECT_EQ(&manager.validSuccess(dict), &dict);
  EXPECT_EQ(base::intValue(manager.validSuccess(dict), "code"), 200);
  // Arrays, strings, numbers and null each give an empty dictionary and formatJSONRespone is false
  // for all of them.
  for (const base::Value& other : {base::Value::array({1}), base::Value("text"), base::Value(5), base::Value(nullptr)}) {
    EXPECT_EQ(manager.validSuccess(other), base::Value::object()) << other.dump();
    EXPECT_FALSE(manager.formatJSONRespone(other));
    // ... and it can be told from an empty dictionary the server sent.
    EXPECT_TRUE(manager.standsForNoDictionary(manager.validSuccess(other))) << other.dump();
  }
  const base::Value sentEmpty = base::Value::object();
  EXPECT_FALSE(manager.standsForNoDictionary(manager.validSuccess(sentEmpty)));
  EXPECT_FALSE(manager.standsForNoDictionary(manager.validSuccess(dict)));
}

// errorInfoStatus picks one text per error. A non-empty msg in userInfo wins outright; otherwise
// -1001, -1003, -1004, -1005 and -1009 read as a weak network in any domain, -1011 as a server
// error, 3840 as bad data, and other codes show their description. Each coded text ends in a
// newline and the code after C.
TEST(VQErrorInfo, RulesApplyInOrder) {
  auto withMsg = [](int64_t code, std::string msg) {
    base::Error e("any", code, "description");
    e.userInfo["msg"] = std::move(msg);
    return e;
  };
  // An empty localized description leaves only the underlying error or the fallback to supply the
  // text.
  base::Error noDescription("d", 77);
  noDescription.userInfo[base::Error::kLocalizedDescriptionKey] = "";
  base::Error withUnderlying = noDescription;
  base::Error inner("inner", 5, "inner words");
  // The underlying error's own description is shown, with no code line added.
  withUnderlying.underlying = std::make_shared<base::Error>(inner);
  base::Error innerWithoutOwnText("inner", 6);
  base::Error withBareUnderlying = noDescription;
  withBareUnderlying.underlying = std::make_shared<base::Error>(innerWithoutOwnText);

  struct Case {
    base::Error error;
    std::string text;
  };
  // With an empty description and no underlying error, the fallback is the weak-network text
  // tagged C-999, not the error's own code 77.
  const std::vector<Case> cases = {
      {withMsg(-1009, "请检测网络连接"), "请检测网络连接"},
      {withMsg(-1001, ""), "网络不给力\n(C-1001)"},
      {base::Error("NSURLErrorDomain", -1003, "x"), "网络不给力\n(C-1003)"},
      {base::Error("NSURLErrorDomain", -1004, "x"), "网络不给力\n(C-1004)"},
      {base::Error("other", -1005, "x"), "网络不给力\n(C-1005)"},
      {base::Error("NSURLErrorDomain", -1009, "x"), "网络不给力\n(C-1009)"},
      {base::Error("NSURLErrorDomain", -1011, "Request failed: not found (404)"), "500服务器内部错误\n(C-1011)"},
      {base::Error("NSCocoaErrorDomain", 3840, "x"), "获取的数据不太正确\n(C3840)"},
      {base::Error("NSURLErrorDomain", -1016, "Bad type"), "Bad type\n(C-1016)"},
      {base::Error("NSURLErrorDomain", -999), "The operation couldn\u2019t be completed. (NSURLErrorDomain error -999.)\n(C-999)"},
      {withUnderlying, "inner words"},
      {withBareUnderlying, "The operation couldn\u2019t be completed. (inner error 6.)"},
      {noDescription, "网络不给力\n(C-999)"},
  };
  for (const auto& c : cases) EXPECT_EQ(VQErrorInfo::errorInfoStatus(c.error), c.text) << c.error.code;
  // errorInfo joins text and code the same way: -7 gives a newline then (C-7).
  EXPECT_EQ(VQErrorInfo::errorInfo("文字", -7), "文字\n(C-7)");
}

// Only the four texts are read; index and isUpload in the dictionary are ignored and keep 0 and
// false, and writing the model back gives exactly those four pairs.
TEST(VQUploadFileModel, MapsItsFourTextsAndLeavesTheCallersFieldsOut) {
  auto model = base::modelFromDictionary<VQUploadFileModel>(
      {{"name", "a.jpg"}, {"path", "/p/a.jpg"}, {"paramName", "file"}, {"mimeType", "image/jpeg"}, {"index", 3}, {"isUpload", true}});
  ASSERT_TRUE(model);
  EXPECT_EQ(model->name, "a.jpg");
  EXPECT_EQ(model->mimeType, "image/jpeg");
  EXPECT_EQ(model->index, 0);
  EXPECT_FALSE(model->isUpload);
  EXPECT_EQ(base::modelToDictionary(*model),
            base::Value({{"name", "a.jpg"}, {"path", "/p/a.jpg"}, {"paramName", "file"}, {"mimeType", "image/jpeg"}}));
}
