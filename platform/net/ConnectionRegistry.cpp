#include "platform/net/ConnectionRegistry.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace net {

namespace {

// The port of a socket's own end or of its peer's; -1 when it has none.
int portOf(curl_socket_t socket, bool peer) {
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  if ((peer ? ::getpeername(socket, raw, &length) : ::getsockname(socket, raw, &length)) != 0) return -1;
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
  return -1;
}

// Points the descriptor at a socket whose other end is gone: reads give end-of-stream and writes
// fail (libcurl sends without SIGPIPE). The connection it held closes with its last reference.
bool replaceWithClosedSocket(curl_socket_t socket) {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0) return false;
  ::close(pair[1]);
  const bool replaced = ::dup3(pair[0], socket, O_CLOEXEC) >= 0;
  ::close(pair[0]);
  return replaced;
}

}  // namespace

curl_socket_t ConnectionRegistry::onOpenSocket(void* registry, curlsocktype, curl_sockaddr* address) {
  auto* self = static_cast<ConnectionRegistry*>(registry);
  const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (socket == CURL_SOCKET_BAD) return CURL_SOCKET_BAD;
  self->connections_[socket] = Connection{self->nextSerial_++};
  return socket;
}

int ConnectionRegistry::onCloseSocket(void* registry, curl_socket_t socket) {
  static_cast<ConnectionRegistry*>(registry)->connections_.erase(socket);
  return ::close(socket);
}

std::optional<ConnectionRegistry::Claim> ConnectionRegistry::claim(int localPort, int remotePort) {
  for (auto& [socket, connection] : connections_) {
    if (connection.ended || portOf(socket, false) != localPort || portOf(socket, true) != remotePort) continue;
    ++connection.requests;
    connection.served = true;
    connection.localPort = localPort;
    connection.remotePort = remotePort;
    return Claim{socket, connection.serial};
  }
  return std::nullopt;
}

void ConnectionRegistry::release(const Claim& claim) {
  auto it = connections_.find(claim.socket);
  if (it != connections_.end() && it->second.serial == claim.serial && it->second.requests > 0) --it->second.requests;
}

size_t ConnectionRegistry::endSpoiltIdleConnections() {
  std::vector<pollfd> idle;
  for (const auto& [socket, connection] : connections_) {
    if (connection.served && connection.requests == 0 && !connection.ended) idle.push_back({socket, POLLIN, 0});
  }
  if (idle.empty() || ::poll(idle.data(), idle.size(), 0) <= 0) return 0;
  size_t count = 0;
  for (const auto& entry : idle) {
    if (entry.revents == 0) continue;
    // Anything at all: bytes no request asked for, the server's end of stream, an error.
    auto& connection = connections_[entry.fd];
    connection.ended = true;
    // Only the very connection that was claimed (a reset one is left to libcurl, which finds it dead).
    if (portOf(entry.fd, false) != connection.localPort || portOf(entry.fd, true) != connection.remotePort) continue;
    if (!replaceWithClosedSocket(entry.fd)) {
      ::shutdown(entry.fd, SHUT_RDWR);  // no descriptor to spare: at least no more requests on it
    }
    ++count;
  }
  return count;
}

}  // namespace net
