#include <algorithm>
#include <cctype>

#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "demo/DemoVideos.h"
#include "platform/base/FileSystem.h"
#include "platform/net/UrlEncoding.h"

namespace testing_support {

namespace {

// The largest file the demo keeps; a longer one is refused rather than written to its disk.
constexpr size_t kMaxUploadBytes = 64 * 1024 * 1024;

// The file server's upload actions.
constexpr const char* kUploadPaths[] = {
    "/mobiletools/UploadImg",         "/mobiletools/uploadimg",          "/mobiletools/UploadSmallVideo",
    "/mobiletools/UploadLongVideo",   "/mobiletools/UploadSmallVideoImg", "/mobiletools/uploadfile",
    "/mobiletools/uploadvideo",       "/mobiletools/UploadFavicon",      "/Mobiletools/UploadOfficialFavicon",
};

std::string contentTypeFor(const std::string& name) {
  static const std::map<std::string, std::string> types = {
      {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".png", "image/png"},  {".gif", "image/gif"},
      {".mp4", "video/mp4"},  {".mov", "video/quicktime"}, {".txt", "text/plain; charset=utf-8"},
      {".html", "text/html; charset=utf-8"},
      {".pdf", "application/pdf"}, {".doc", "application/msword"}, {".amr", "audio/amr"},
  };
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) {
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (auto it = types.find(ext); it != types.end()) return it->second;
  }
  return "application/octet-stream";
}

// The one plain name after the prefix, or "" (no sub-folders, no "..").
std::string nameAfter(const std::string& path, const std::string& prefix) {
  const std::string name = path.substr(prefix.size());
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) return {};
  return name;
}

Reply fileReply(const std::filesystem::path& file, const std::string& suggestedName) {
  auto bytes = base::FileSystem::readBytes(file);
  if (!bytes) return Reply::text("not found", "text/plain", 404);
  Reply reply = Reply::text(std::move(*bytes), contentTypeFor(suggestedName));
  // An ASCII fallback name beside the exact UTF-8 one.
  std::string ascii;
  for (unsigned char c : suggestedName) ascii.push_back(c < 0x80 && c != '"' && c != '\\' ? static_cast<char>(c) : '_');
  reply.headers = {{"Content-Disposition",
                    "attachment; filename=\"" + ascii + "\"; filename*=UTF-8''" + net::percentEncode(suggestedName)}};
  return reply;
}

}  // namespace

void installFileRoutes(TestServer& server, DemoState& state) {
  // Every upload action keeps the first file part and answers where it is stored. The actions are
  // answered under the paths the app sends, spelt exactly so (the ID photo's folder with a capital M).
  const auto upload = [&state](const RecordedRequest& r) {
    if (r.method != "POST") return Reply::text("method not allowed", "text/plain", 405);
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const RecordedPart* file = nullptr;
    for (const auto& part : r.parts)
      if (!part.filename.empty()) { file = &part; break; }
    if (!file) return demo::envelope(400, "没有收到文件");
    if (file->content.size() > kMaxUploadBytes) return demo::envelope(413, "文件过大");
    auto stored = state.storeUpload(file->filename, file->content);
    if (!stored) return demo::envelope(500, "文件保存失败");
    return demo::envelope(200, "上传成功", {{"data", {{"value", *stored}}}});
  };
  for (const char* path : kUploadPaths) server.on(path, upload);

  server.onPrefix("/uploads/", [&state](const RecordedRequest& r) {
    const std::string name = nameAfter(r.path, "/uploads/");
    if (name.empty()) return Reply::text("not found", "text/plain", 404);
    return fileReply(state.uploads() / name, state.uploadName(name).value_or(name));
  });

  server.onPrefix("/files/", [&state](const RecordedRequest& r) {
    const std::string name = nameAfter(r.path, "/files/");
    if (name.empty()) return Reply::text("not found", "text/plain", 404);
    if (auto video = demoVideo(name)) return Reply::text(std::move(*video), contentTypeFor(name));
    return fileReply(state.fixtures() / "files" / name, name);
  });
}

}  // namespace testing_support
