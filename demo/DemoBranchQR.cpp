/*
 * Serves the demo's branch QR codes: a scan lookup route turns a branch's code into the info
 * action and branch id, an info route answers the branch's facts, and a prefix route serves each
 * code's PNG. BranchQRPictures draws every branch's PNG the first time any picture is asked for,
 * writing each to storage and keeping its bytes in a map. picture() always runs make() first, so
 * the map is read only after it has been filled. The routes hold the server and state by
 * reference, while the route and the returned pointer share the pictures object.
 */
#include "demo/DemoBranchQR.h"

#include <map>
#include <memory>

#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/FileSystem.h"
#include "platform/gfx/QRCode.h"

namespace testing_support {

namespace {

// Each picture is drawn as a square of this side.
constexpr double kPictureSide = 500;

}  // namespace

BranchQRPictures::BranchQRPictures(const TestServer& server, const DemoState& state, std::filesystem::path storage)
    : server_(server), state_(state), storage_(std::move(storage)) {}

void BranchQRPictures::make() {
  // Concurrent first callers wait here until drawing ends, and pictures_ is written only inside,
  // so later readers in picture() need no lock of their own.
  std::call_once(made_, [this] {
    for (const auto& branch : state_.branches()) {
      const std::string code = base::stringValue(branch, "code");
      // A branch without a code gets no picture, and picture() answers null for it.
      if (code.empty()) continue;
      auto image = gfx::QRCode::encode(branchQRText(server_.url(), code), gfx::Size{kPictureSide, kPictureSide});
      if (!image) continue;
      const auto png = image->pngData();
      std::string bytes(png.begin(), png.end());
      base::FileSystem::createDirectories(branchQRPicture(storage_, code).parent_path());
      // A branch whose file could not be written is left out of the map, so every served picture
      // also exists on disk; a repeated code keeps its first entry.
      if (!base::FileSystem::writeAtomically(branchQRPicture(storage_, code), bytes)) continue;
      pictures_.emplace(code, std::move(bytes));
    }
  });
}

const std::string* BranchQRPictures::picture(const std::string& branchCode) {
  make();
  const auto found = pictures_.find(branchCode);
  // The pointer stays valid because the map is never changed after make().
  return found == pictures_.end() ? nullptr : &found->second;
}

std::string branchQRText(const std::string& serverURL, const std::string& branchCode) {
  return serverURL + kBranchQRPath + "?code=" + branchCode;
}

std::filesystem::path branchQRPicture(const std::filesystem::path& storage, const std::string& branchCode) {
  // For storage "/tmp/s" and code "A1" this is "/tmp/s/branch-qr/branch-A1-qr.png".
  return storage / "branch-qr" / ("branch-" + branchCode + "-qr.png");
}

Reply branchFactsReply(const TestServer& server, const DemoState& state, const RecordedRequest& r) {
  // The token is checked before the lookup, so a signed-out request never learns whether the
  // branch exists.
  if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
  const base::Value* branch = state.branch("branch_id", demo::field(r, "dept_id"));
  if (!branch) return demo::envelope(404, "未找到该支部");
  base::Value data = *branch;
  // The copy keeps the record's own fields but drops the raw code, which goes out only inside
  // qrcode_url.
  data.erase("code");
  // The facts under the names the branch's info page reads.
  data["id"] = base::stringValue(*branch, "branch_id");
  data["branch_name"] = base::stringValue(*branch, "name");
  data["dept_name"] = "演示单位党委";
  data["contact"] = base::stringValue(*branch, "address");
  data["party_member"] = base::stringValue(*branch, "members");
  data["position_date"] = base::stringValue(*branch, "founded");
  // The same text the branch's picture encodes, so the page and the picture agree.
  data["qrcode_url"] = branchQRText(server.url(), base::stringValue(*branch, "code"));
  data["qrcode_time"] = "扫一扫，查看支部信息";
  return demo::envelope(200, "", {{"data", data}});
}

std::shared_ptr<BranchQRPictures> installBranchQRRoutes(TestServer& server, DemoState& state,
                                                        const std::filesystem::path& storage) {
  // The scan route answers the action to post next and the branch id, which that action reads back
  // as "dept_id".
  server.on(kBranchQRPath, [&state](const RecordedRequest& r) {
    if (!state.userForToken(r.queryValue("token"))) return demo::signedOut();
    const base::Value* branch = state.branch("code", r.queryValue("code"));
    if (!branch) return demo::envelope(404, "未找到该支部");
    base::Value data = {{"ca", kBranchInfoAction}, {"branch_id", (*branch)["branch_id"]}};
    return demo::envelope(200, "", {{"data", data}});
  });

  server.on(demo::api(kBranchInfoAction), [&state, &server](const RecordedRequest& r) {
    return branchFactsReply(server, state, r);
  });

  // The pictures are drawn on a server thread later, but the QR module is loaded here, by the thread
  // that sets the server up: a library with thread-local data first loaded by a short-lived worker
  // makes the leak checker fail at exit. Loading it costs little; drawing was the expensive part.
  gfx::QRCode::unavailableReason();
  // Constructing draws nothing; the first picture request pays for drawing.
  auto pictures = std::make_shared<BranchQRPictures>(server, state, storage);
  server.onPrefix(kBranchQRPicturePrefix, [pictures](const RecordedRequest& r) {
    // "/demo/branch-qr/A1.png" leaves "A1.png", then "A1"; a name without ".png" answers 404.
    std::string name = r.path.substr(std::string(kBranchQRPicturePrefix).size());
    const std::string extension = ".png";
    if (!name.ends_with(extension)) return Reply::text("not found", "text/plain", 404);
    name.resize(name.size() - extension.size());
    const std::string* picture = pictures->picture(name);
    if (!picture) return Reply::text("not found", "text/plain", 404);
    return Reply::text(*picture, "image/png");
  });
  return pictures;
}

}  // namespace testing_support
