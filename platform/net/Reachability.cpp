/*
 * Keeps the one process-wide reachability monitor, whose status is worked out from the simulated
 * network switch and network kind. The first startMonitoring call, and each later change to the
 * switch or the kind while monitoring, posts answer() to the main queue, so the status and the
 * handler only change on a later main-queue turn. Changes made before monitoring starts are picked
 * up by that first answer.
 */
#include "platform/net/Reachability.h"

#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/net/HttpEngine.h"

namespace net {

Reachability& Reachability::shared() {
  static Reachability* monitor = [] {
    auto* made = new Reachability;  // lives for the process
    // The switch back on, nobody monitoring.
    base::registerReset(base::ResetStage::Services, [made] {
      // Destroying and rebuilding in place keeps the same address, so the reference shared()
      // handed out stays valid while every field returns to its default: unknown, switch on,
      // Wi-Fi, not monitoring, no handler.
      made->~Reachability();
      new (made) Reachability();
    });
    return made;
  }();
  return *monitor;
}

void Reachability::startMonitoring() {
  // exchange sets the flag and returns its old value, so only the first call posts an answer.
  if (monitoring_.exchange(true)) return;
  base::RunLoop::main().post([this] { answer(); });
}

bool Reachability::isReachable() const {
  const Status s = status();
  return s == Status::ReachableViaWWAN || s == Status::ReachableViaWiFi;
}

void Reachability::setNetworkEnabled(bool enabled) {
  networkEnabled_.store(enabled);
  // Running transfers notice the switch at once.
  HttpEngine::shared().wake();
  if (monitoring_.load()) base::RunLoop::main().post([this] { answer(); });
}

void Reachability::setNetworkKind(NetworkKind kind) {
  networkKind_.store(kind);
  if (monitoring_.load()) base::RunLoop::main().post([this] { answer(); });
}

void Reachability::answer() {
  const Status reachable =
      networkKind_.load() == NetworkKind::Cellular ? Status::ReachableViaWWAN : Status::ReachableViaWiFi;
  const Status now = networkEnabled_.load() ? reachable : Status::NotReachable;
  // An unchanged status calls no handler. Because answer() never yields Unknown, the first answer
  // after monitoring starts always reaches a set handler.
  if (status_.exchange(now) == now) return;
  if (handler_) handler_(now);
}

void Reachability::setStatusChangeHandler(std::function<void(Status)> handler) { handler_ = std::move(handler); }

}  // namespace net
