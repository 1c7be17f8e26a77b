#pragma once
// The process entry of the client and the way programs and tests start it without a main of their
// own: set up the screen registry and the hooks, make an AppDelegate the application's delegate and
// launch (the delegate's launch steps run; the application becomes active).
#include <memory>

#include "platform/base/Value.h"

class AppDelegate;

struct LumoraMainOptions {
  // What the platform hands the delegate at launch (e.g. the remote notification that opened it,
  // under AppDelegate::kLaunchOptionsRemoteNotificationKey).
  base::Value launchOptions = base::Value::object();
  // Run the main run loop until it is stopped; NO returns right after the launch (a console that
  // drives the loop itself).
  bool runLoop = true;
};

// Starts the application once per process and answers its delegate; a second call answers the
// delegate of the first.
std::shared_ptr<AppDelegate> startApplication(const base::Value& launchOptions = base::Value::object());

// The process entry: the calling thread becomes the main thread, the application starts, and the
// main run loop runs until stopped. Answers 0.
int lumoraMain(int argc, char** argv, const LumoraMainOptions& options = {});
