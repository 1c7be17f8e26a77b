/*
 * Renders the login screen and then the agreement view and writes each rendered screen to a PNG
 * file. Animations are set to finish at once and the login screens are registered before the
 * storyboard controller is built and shown in a navigation-rooted key window. The driver pumps
 * before the field and label get text, lays out before the first capture, and is pumped and
 * advanced by 3 before the second.
 */
#include <gtest/gtest.h>
#include <fstream>
#include "core/login/LoginScreens.h"
#include "core/login/VQLoginViewController.h"
#include "core/login/VQAgreementView.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
// Renders the whole current screen rather than one view, so whatever is on top, the agreement view
// included, ends up in the file.
static void save(const char* p) { auto img = ui::Renderer::renderScreen(); auto d = img->pngData(); std::ofstream(p, std::ios::binary).write((const char*)d.data(), d.size()); }
TEST(ZZShot, Shot) {
  // Without this, transitions could still be moving when the screenshots are taken.
  ui::Animator::setFinishesImmediately(true);
  registerLoginScreens();
  auto window = ui::Window::make(ui::Screen::main().bounds());
  auto screen = ui::Storyboard::instantiateAs<VQLoginViewController>("Login", "LoginViewController");
  window->setRootViewController(ui::NavigationController::withRoot(screen));
  window->makeKeyAndVisible();
  testing::Driver driver;
  driver.pump();
  screen->usernameField()->setText("demo");
  screen->remindLabel()->setText("客服热线 400-000-0000");
  driver.layout();
  save("/tmp/login.png");
  auto a = VQAgreementView::make();
  a->show();
  a->contentWebView()->loadHTMLString("<p>协议</p>");
  driver.pump(); driver.advance(3);
  save("/tmp/agreement.png");
}
