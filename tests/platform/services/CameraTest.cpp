/*
 * Exercises the shared Camera service, whose authorization status, answer and attached cameras the
 * tests set directly. The tests cover asking for access, delivering pictures to running capture
 * sessions whose metadata outputs recognise codes, and reading picture files from disk.
 * Camera::shared() keeps its state across tests, so each test sets what it relies on. Replies and
 * recognised codes arrive through the main run loop, so tests pump it before checking.
 * ScanningSession wires a session, an input for the default device, and an output whose delegate
 * records each batch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Device.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/QRCode.h"
#include "platform/services/Camera.h"
#include "platform/services/CameraDevice.h"
#include "platform/services/CameraMetadataOutput.h"
#include "platform/services/CameraSession.h"

using services::Camera;
using services::CameraAuthorizationStatus;

namespace {

// A running session on the default camera whose output recognises QR codes, recording what it hears.
struct ScanningSession {
  std::shared_ptr<services::CameraSession> session = std::make_shared<services::CameraSession>();
  std::shared_ptr<services::CameraMetadataOutput> output = std::make_shared<services::CameraMetadataOutput>();
  // One entry for each delegate call, in arrival order, holding the objects recognised in one
  // frame.
  std::vector<std::vector<services::CameraMetadataObject>> batches;

  explicit ScanningSession(std::vector<std::string> types = {services::CameraMetadataType::QRCode}) {
    session->addOutput(output);
    session->addInput(services::CameraDeviceInput::make(Camera::shared().defaultDevice()));
    // setMetadataObjectTypes fails when no camera is attached, so this also checks that the
    // default device could be added as input.
    EXPECT_TRUE(output->setMetadataObjectTypes(types));
    // The delegate captures this, so the struct must stay where it was built while deliveries can
    // still arrive.
    output->setMetadataObjectsDelegate([this](const auto& objects) { batches.push_back(objects); });
  }
};

// Encodes the text as a 240 by 240 picture, which is why currentFrame later reports a pixel width
// of 240.
gfx::ImagePtr qrPicture(const std::string& text) { return gfx::QRCode::encode(text, {240, 240}); }

}  // namespace

TEST(Camera, AskingHappensOnlyWhileNotDetermined) {
  struct Case {
    CameraAuthorizationStatus before;
    bool answer;
    CameraAuthorizationStatus after;
    bool granted;
    int asked;
  };
  // Only NotDetermined uses the answer and counts as asking. Every settled status keeps its value
  // and replies with whether it is Authorized.
  const Case cases[] = {
      {CameraAuthorizationStatus::NotDetermined, true, CameraAuthorizationStatus::Authorized, true, 1},
      {CameraAuthorizationStatus::NotDetermined, false, CameraAuthorizationStatus::Denied, false, 1},
      {CameraAuthorizationStatus::Denied, true, CameraAuthorizationStatus::Denied, false, 0},
      {CameraAuthorizationStatus::Restricted, true, CameraAuthorizationStatus::Restricted, false, 0},
      {CameraAuthorizationStatus::Authorized, false, CameraAuthorizationStatus::Authorized, true, 0},
  };
  for (const Case& c : cases) {
    Camera& camera = Camera::shared();
    // timesAsked keeps counting on the shared camera, so each case measures only its own
    // difference.
    const int askedBefore = camera.timesAsked();
    camera.setAuthorizationStatus(c.before);
    camera.setAnswerWhenAsked(c.answer);
    std::optional<bool> reply;
    camera.requestAccess([&](bool granted) { reply = granted; });
    EXPECT_FALSE(reply) << "the reply comes on a later turn";
    // The pump delivers the queued reply.
    base::RunLoop::main().pump();
    EXPECT_EQ(reply, c.granted);
    EXPECT_EQ(camera.authorizationStatus(), c.after);
    EXPECT_EQ(camera.timesAsked() - askedBefore, c.asked);
  }
}

TEST(Camera, RunningSessionsReadRecognisedCodesOnTheMainQueue) {
  ScanningSession qr;
  // This output accepts only EAN-13, so the QR picture must reach it and be recognised by nothing.
  ScanningSession barcodesOnly({services::CameraMetadataType::EAN13});
  qr.session->startRunning();
  barcodesOnly.session->startRunning();

  // Two running sessions receive the frame, so the count is 2, even though only one of them
  // recognises anything.
  EXPECT_EQ(Camera::shared().deliverPicture(qrPicture("B1001")), 2u);
  // Batches wait for the main queue, so nothing has been heard yet.
  EXPECT_TRUE(qr.batches.empty());
  base::RunLoop::main().pump();
  ASSERT_EQ(qr.batches.size(), 1u);
  ASSERT_EQ(qr.batches[0].size(), 1u);
  EXPECT_EQ(qr.batches[0][0].type, services::CameraMetadataType::QRCode);
  EXPECT_EQ(qr.batches[0][0].stringValue, "B1001");
  EXPECT_TRUE(barcodesOnly.batches.empty()) << "a type it was not told to recognise";
  // currentFrame keeps the last picture the session was given.
  EXPECT_EQ(qr.session->currentFrame()->pixelWidth(), 240);

  // A frame read just before the session stops is not delivered after it.
  Camera::shared().deliverPicture(qrPicture("B1002"));
  // Stopping before the pump drops the batch that is already queued.
  qr.session->stopRunning();
  base::RunLoop::main().pump();
  EXPECT_EQ(qr.batches.size(), 1u);
}

TEST(Camera, APictureWithNoCameraRunningIsTheNextFrame) {
  ScanningSession qr;
  // No session is running, so the picture reaches 0 sessions and is kept as pending. Starting a
  // session then uses it as that session's first frame.
  EXPECT_EQ(Camera::shared().deliverPicture(qrPicture("later")), 0u);
  EXPECT_TRUE(Camera::shared().hasPendingPicture());
  qr.session->startRunning();
  base::RunLoop::main().pump();
  ASSERT_EQ(qr.batches.size(), 1u);
  EXPECT_EQ(qr.batches[0][0].stringValue, "later");
  EXPECT_FALSE(Camera::shared().hasPendingPicture());
}

TEST(Camera, OutputsOfferTypesOnlyWithACameraAttached) {
  auto session = std::make_shared<services::CameraSession>();
  auto output = std::make_shared<services::CameraMetadataOutput>();
  session->addOutput(output);
  // The output has no input yet, so it offers no types and refuses to set one.
  EXPECT_TRUE(output->availableMetadataObjectTypes().empty());
  EXPECT_FALSE(output->setMetadataObjectTypes({services::CameraMetadataType::QRCode}));

  // With only the second camera present, the default device is the front one.
  Camera::shared().setCameras(false, true);
  EXPECT_EQ(Camera::shared().defaultDevice()->position(), services::CameraPosition::Front);
  session->addInput(services::CameraDeviceInput::make(Camera::shared().defaultDevice()));
  // The session refuses a second input for the same device.
  EXPECT_FALSE(session->addInput(services::CameraDeviceInput::make(Camera::shared().defaultDevice())));
  EXPECT_TRUE(output->setMetadataObjectTypes({services::CameraMetadataType::QRCode}));

  Camera::shared().setCameras(false, false);
  std::optional<base::Error> error;
  // With no camera, make returns nothing and fills the optional error out-parameter.
  EXPECT_FALSE(services::CameraDeviceInput::make(Camera::shared().defaultDevice(), &error));
  EXPECT_TRUE(error);
}

TEST(Camera, PictureFilesForTheConsole) {
  ScanningSession qr;
  qr.session->startRunning();
  const auto dir = base::Device::root();
  const auto png = dir / "branch.png";
  const auto bytes = qrPicture("from a file")->pngData();
  std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A .png file that holds text, to check that unreadable pictures are reported.
  std::ofstream(dir / "notes.png") << "not a picture";

  // deliverCameraPictureFile returns nullopt on success and a value both for bytes that are no
  // picture and for a missing file.
  EXPECT_EQ(services::deliverCameraPictureFile(png), std::nullopt);
  EXPECT_NE(services::deliverCameraPictureFile(dir / "notes.png"), std::nullopt);
  EXPECT_NE(services::deliverCameraPictureFile(dir / "missing.png"), std::nullopt);
  base::RunLoop::main().pump();
  // Only the readable file produced a batch.
  ASSERT_EQ(qr.batches.size(), 1u);
  EXPECT_EQ(qr.batches[0][0].stringValue, "from a file");
}
