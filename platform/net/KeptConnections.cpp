/*
 * Tracks the sockets libcurl opens and keeps, and probes them without blocking. The two static
 * callbacks take this object as their data. They fill opened_ as connections open and drop entries
 * on close, and remember() records a kept socket under its ends. Both queries match a socket by
 * rereading its ends from the kernel, then poll it for waiting bytes or the peer's hang-up.
 */
#include "platform/net/KeptConnections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace net {

namespace {

// "address", port of one end of a socket; none when it has no such end.
std::optional<std::pair<std::string, long>> endOf(curl_socket_t socket, bool peer) {
  // The address comes back as numeric text with the port in host order. Only IPv4 and IPv6 sockets
  // have ends; any other family gives none.
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  if ((peer ? ::getpeername(socket, raw, &length) : ::getsockname(socket, raw, &length)) != 0) return std::nullopt;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
    if (!::inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text))) return std::nullopt;
    return std::pair<std::string, long>(text, ntohs(in->sin_port));
  }
  if (address.ss_family == AF_INET6) {
    const auto* in = reinterpret_cast<const sockaddr_in6*>(&address);
    if (!::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof(text))) return std::nullopt;
    return std::pair<std::string, long>(text, ntohs(in->sin6_port));
  }
  return std::nullopt;
}

bool hasEnds(curl_socket_t socket, const KeptConnections::Ends& ends) {
  // Both ends are read again from the kernel. A socket that is not connected, or whose ends
  // differ, does not match.
  const auto local = endOf(socket, false);
  const auto remote = endOf(socket, true);
  return local && remote && local->first == ends.localAddress && local->second == ends.localPort &&
         remote->first == ends.remoteAddress && remote->second == ends.remotePort;
}

// Bytes waiting, or the peer's end of the stream.
bool hasAnythingToRead(curl_socket_t socket) {
  // A zero time-out makes poll return at once. Any event reported counts, including an error or a
  // hang-up as well as data.
  pollfd entry{socket, POLLIN | POLLRDHUP, 0};
  return ::poll(&entry, 1, 0) > 0 && entry.revents != 0;
}

}  // namespace

void KeptConnections::remember(curl_socket_t socket, const Ends& ends, bool multiplexed) {
  // A bad socket or one whose ends do not match is not recorded. Remembering a socket again
  // replaces its entry.
  if (socket == CURL_SOCKET_BAD || !hasEnds(socket, ends)) return;
  kept_[socket] = Kept{ends, multiplexed};
}

bool KeptConnections::hasStrayBytes(const Ends& ends) const {
  for (const auto& [socket, kept] : kept_) {
    if (kept.ends != ends) continue;
    // The first entry with equal ends decides. An HTTP/2 entry, or one whose socket's ends no
    // longer match, gives false without polling.
    if (kept.multiplexed || !hasEnds(socket, ends)) return false;
    return hasAnythingToRead(socket);
  }
  return false;
}

bool KeptConnections::hasBytesBeforeAnyRequest(const Ends& ends) const {
  for (const curl_socket_t socket : opened_) {
    // Only sockets not yet in kept_ are considered, so a connection that was already remembered
    // after a transfer is never asked about here.
    if (kept_.count(socket) == 0 && hasEnds(socket, ends)) return hasAnythingToRead(socket);
  }
  return false;
}

int KeptConnections::onSocketOpened(void* connections, curl_socket_t socket, curlsocktype purpose) {
  // Only sockets of type CURLSOCKTYPE_IPCXN are recorded. Returning CURL_SOCKOPT_OK lets libcurl
  // go on with the socket.
  if (purpose == CURLSOCKTYPE_IPCXN) static_cast<KeptConnections*>(connections)->opened_.insert(socket);
  return CURL_SOCKOPT_OK;
}

int KeptConnections::onCloseSocket(void* connections, curl_socket_t socket) {
  auto* self = static_cast<KeptConnections*>(connections);
  // The entries are erased before close, so a descriptor number that the next open reuses starts
  // with no record. close()'s result goes back to libcurl.
  self->kept_.erase(socket);
  self->opened_.erase(socket);
  return ::close(socket);
}

}  // namespace net
