/*
 * Builds the demo server from its options: the fixture state first, then the shared stores that
 * route groups hand among themselves, then the test server, and registers every route group on it,
 * passing each the state and whichever shared stores it reads or changes. Members are built in
 * declaration order, so state_ exists before information_ reads its branches, and server_ comes
 * last. Handlers keep references into these members, which is why the destructor stops the server
 * first.
 */
#include "demo/DemoServer.h"

#include "demo/DemoActivityDrafts.h"
#include "demo/DemoBranchQR.h"
#include "demo/DemoFriendCircle.h"
#include "demo/DemoInformation.h"
#include "demo/DemoOtherLogin.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {

namespace {

// The articles' publishing branch: the first fixture branch.
std::string publishingBranch(const DemoState& state) {
  // Branches are read from branches.json by the state's constructor; with no branches (or no file)
  // the information store gets an empty branch id.
  const base::Value& branches = state.branches();
  return branches.empty() ? std::string() : base::stringValue(branches.front(), "branch_id");
}

}  // namespace

DemoServer::DemoServer(Options options)
    : storage_(options.storage),
      state_(std::make_unique<DemoState>(options.fixtures, options.storage)),
      information_(std::make_unique<DemoInformation>(publishingBranch(*state_))),
      drafts_(std::make_unique<DemoActivityDrafts>()),
      circle_(std::make_unique<DemoFriendCircle>()),
      server_(std::make_unique<TestServer>(options.port, options.keepAliveSeconds)) {
  server_->setRecording(options.recordRequests);
  installAccountRoutes(*server_, *state_);
  installFileRoutes(*server_, *state_);
  installOtherLoginRoutes(*server_, *state_);
  installLaunchRoutes(*server_, *state_);
  installLoginRoutes(*server_, *state_);
  // The shared picture set is kept so branchQRPicture makes pictures through the same object the
  // routes serve them with.
  branchPictures_ = installBranchQRRoutes(*server_, *state_, storage_);
  installInformationSearchRoutes(*server_, *state_, *information_);
  installInformationNewsRoutes(*server_, *state_, *information_);
  installInformationDetailRoutes(*server_, *state_, *information_);
  installInformationFilesRoutes(*server_, *state_, *information_);
  installInformationAttachmentsRoutes(*server_, *state_, *information_);
  installNoticeRoutes(*server_, *state_);
  installStudyRoutes(*server_, *state_, *information_);
  installInteractionRoutes(*server_, *state_, *circle_);
  installSolutionRoutes(*server_, *state_, *circle_);
  installMutualHelpRoutes(*server_, *state_);
  installFriendCirclePublishRoutes(*server_, *state_, *circle_);
  installFriendCircleLikeRoutes(*server_, *state_, *circle_);
  installFriendCircleDetailRoutes(*server_, *state_, *circle_);
  installPersonalRoutes(*server_, *state_);
  installOrganizationRoutes(*server_, *state_, *information_);
  installManagementRoutes(*server_, *state_);
  installBigDataRoutes(*server_, *state_);
  installPersonalListRoutes(*server_, *state_, *information_, *drafts_);
  installActivityRoutes(*server_, *state_, *information_, *drafts_);
  installApprovalRoutes(*server_, *state_);
  installCreditRoutes(*server_, *state_);
}

DemoServer::~DemoServer() { server_->stop(); }

// Both must hold: the port bound and users.json read, so a bound server whose fixtures could not
// be read reports not running.
bool DemoServer::isRunning() const { return server_->isRunning() && state_->isLoaded(); }
std::string DemoServer::url() const { return server_->url(); }
std::string DemoServer::apiBaseURL() const { return server_->url() + "/v3_1"; }
std::filesystem::path DemoServer::branchQRPicture(const std::string& branchCode) const {
  branchPictures_->make();
  return testing_support::branchQRPicture(storage_, branchCode);
}

}  // namespace testing_support
