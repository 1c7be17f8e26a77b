// lumora: the client on a simulated phone, on the real clock, with a console to look at the screen
// and act on it. See usageText() in Options.cc and "help" in the console.
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "core/net/VQNetworkConst.h"
#include "platform/base/Clock.h"
#include "platform/base/Device.h"
#include "platform/base/Keychain.h"
#include "platform/base/Locale.h"
#include "platform/base/RunLoop.h"
#include "platform/base/RunLoopTurns.h"
#include "platform/net/HttpEngine.h"
#include "tools/lumora/AppHost.h"
#include "tools/lumora/CommandRunner.h"
#include "tools/lumora/Commands.h"
#include "tools/lumora/ConsoleInput.h"
#include "tools/lumora/DemoHost.h"
#include "tools/lumora/ExitReport.h"
#include "tools/lumora/Gallery.h"
#include "tools/lumora/Options.h"
#include "tools/lumora/ScriptFile.h"
#include "tools/lumora/StopSignals.h"
#include "tools/lumora/TemporaryFolder.h"

namespace {

using namespace lumora_console;

constexpr int kUsageStatus = 2;
constexpr int kInterruptedStatus = 130;

// The device folder for this run; a fresh one, with a keychain key of its own in a folder beside
// it, is removed when the run ends.
class DeviceFolder {
 public:
  bool prepare(const Options& options) {
    if (options.freshDevice) {
      auto folder = makeTemporaryFolder("lumora-device");
      if (folder) removeAtEnd_.push_back(*folder);
      auto keys = makeTemporaryFolder("lumora-keys");
      if (keys) removeAtEnd_.push_back(*keys);
      if (!folder || !keys) return false;
      base::Device::setRoot(*folder);
      base::Keychain::setKeyFolder(*keys);
    } else if (options.device) {
      base::Device::setRoot(std::filesystem::absolute(*options.device));
    } else {
      base::Device::setRoot(base::Device::root());
    }
    return true;
  }
  ~DeviceFolder() {
    std::error_code ignored;
    for (const auto& folder : removeAtEnd_) std::filesystem::remove_all(folder, ignored);
  }

 private:
  std::vector<std::filesystem::path> removeAtEnd_;
};

bool serverConfiguredOutside(const Options& options) {
  return options.apiBase || options.fileBase || std::getenv("LUMORA_API_BASE") || std::getenv("LUMORA_FILE_BASE");
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures' pixel buffers (hundreds of kilobytes each) come and go as screens scroll and close, and
  // a full picture lives only until it is scaled down: every allocation of 128 KiB or more gets a
  // mapping of its own, given back to the system when freed. By default the threshold rises past the
  // first such buffer freed, after which they stay in the heap, whose memory is not given back.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // Fixing that threshold also fixes the heap's trim threshold at its default, 128 KiB: a free that
  // leaves that much at the heap's top gives it back to the system, and the next allocation asks for
  // it again. The object store's statements crossed that line back and forth, so the rows of a page
  // stored cost shrinks and growths of the heap, each shrink stopping every other thread to flush
  // its address mappings (half of a news page's store on the main thread). 1 MiB at the top
  // is kept instead; the client's peak and final RSS are the same within their noise.
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
  ExitReport exitReport;
  auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* error = std::get_if<OptionsError>(&parsed)) {
    std::cerr << "lumora: " << error->message << "\n" << usageText();
    return kUsageStatus;
  }
  const Options options = std::get<Options>(parsed);
  if (options.showHelp) {
    std::cout << usageText();
    return 0;
  }

  std::optional<std::vector<CommandRunner::Line>> script;
  if (options.script) {
    script = readScript(*options.script);
    if (!script) {
      std::cerr << "lumora: cannot read the script " << *options.script << "\n";
      return kUsageStatus;
    }
  }

  // A peer closing a connection must not end the program.
  signal(SIGPIPE, SIG_IGN);
  base::RunLoop::main().adoptCurrentThread();
  base::Clock::shared().useReal();
  if (options.locale) base::Locale::setCurrent(base::Locale(*options.locale));

  DeviceFolder device;
  if (!device.prepare(options)) {
    std::cerr << "lumora: cannot create a temporary device folder\n";
    return 1;
  }

  int status = 0;
  std::unique_ptr<DemoHost> demo;
  if (serverConfiguredOutside(options)) {
    if (options.demoPort) {
      std::cerr << "lumora: --demo-port is for the demo server, which $LUMORA_API_BASE / $LUMORA_FILE_BASE replace\n";
      return kUsageStatus;
    }
    VQNetworkConst::setBaseURLs(options.apiBase, options.fileBase);
  } else {
    std::string error;
    demo = DemoHost::start(options.demoPort.value_or(0), error);
    if (!demo) {
      std::cerr << "lumora: " << error << "\n";
      return 1;
    }
    VQNetworkConst::setBaseURLs(demo->apiBaseURL(), demo->fileBaseURL());
    // The app starts at once; its requests wait until the server listens (the launch screen's
    // countdown runs meanwhile). A server that does not start ends the session.
    net::HttpEngine::shared().holdTransfers();
    demo->whenListening([&status](const std::optional<std::string>& error) {
      net::HttpEngine::shared().releaseTransfers();
      if (!error) return;
      base::RunLoop::main().post([&status, error] {
        std::cerr << "lumora: " << *error << "\n";
        status = 1;
        base::RunLoop::main().stop();
      });
    });
  }
  std::cerr << "lumora: device " << base::Device::root().string() << ", API " << VQNetworkConst::getBaseURL()
            << ", files " << VQNetworkConst::getUploadFileURL() << (demo ? " (demo server)" : "") << "\n";

  AppHost app;
  std::unique_ptr<GalleryRecorder> gallery;
  if (options.gallery) {
    std::string error;
    gallery = GalleryRecorder::start(*options.gallery, app, error);
    if (!gallery) {
      std::cerr << "lumora: " << error << "\n";
      return 1;
    }
  }
  std::optional<std::string> launchError;
  {
    // On the phone the launch is the loop's first turn; here it runs before the loop does.
    base::TimedTurn launchTurn(AppHost::kLaunchTurnName);
    launchError = app.launch();
  }
  if (launchError) {
    std::cerr << "lumora: " << *launchError << "\n";
    return 1;
  }
  if (gallery) {
    if (auto error = gallery->listRegisteredScreens()) {
      std::cerr << "lumora: " << *error << "\n";
      return 1;
    }
  }

  CommandContext context{app, demo.get(), std::cout};
  CommandRunner runner(context, script ? CommandRunner::Mode::Script : CommandRunner::Mode::Interactive, std::cout,
                       std::cerr, !isatty(STDIN_FILENO));
  if (gallery) {
    runner.setAfterCommandHandler([&gallery](const CommandRunner::Line& line) { return gallery->look(line); });
  }
  runner.setFinishedHandler([&status](int result) {
    status = result;
    base::RunLoop::main().stop();
  });

  watchStopSignals([&status] {
    std::cerr << "lumora: interrupted\n";
    status = kInterruptedStatus;
    base::RunLoop::main().stop();
  });

  // Commands start on the first turn of the loop, after the launch's own posted work.
  base::RunLoop::main().post([&] {
    exitReport.markFirstScreen();
    if (!script) std::cout << "lumora: type \"help\" for the commands\n";
    runner.start();
    if (script) {
      for (auto& line : *script) runner.enqueue(std::move(line));
      runner.endOfInput();
    } else {
      readConsoleLines([&runner](std::string line) { runner.enqueue({std::move(line), "", 0}); },
                       [&runner] { runner.endOfInput(); });
    }
  });
  base::RunLoop::main().run();
  if (options.reportOnExit) exitReport.print(std::cout);
  std::cout << std::flush;
  return status;
}
