#pragma once
// The connections libcurl keeps for the next request, as the engine saw them when a transfer on
// them ended, so that one on which bytes arrived while it was idle is never used again.
//
// libcurl takes a kept HTTP/1 connection again as long as the server has not closed it, even with
// bytes waiting on it that no request asked for (a second response, the rest of a reply longer than
// its length): the next request would read them as its answer. (Bytes beyond the length that come
// with the reply itself make libcurl close the connection; those that come later are what this
// catches.) When libcurl has chosen a kept connection for a transfer, the engine asks
// hasStrayBytes() before the request goes out; if so the transfer is stopped there, which makes
// libcurl close that connection, and started again on a new one. An HTTP/2 connection is not asked
// about: its frames say which stream each byte belongs to, and a server may send some at any time.
//
// A new plain connection is asked too (hasBytesBeforeAnyRequest): bytes a server sent on it before
// any request are no answer either. A new TLS connection is not: what waits there may be the
// server's own protocol messages (session tickets, HTTP/2 settings), which the TLS layer reads.
//
// What remains is the window every HTTP/1.1 client has: bytes a server sends after the next request
// went out on the connection are read as that request's answer.
//
// Engine thread only. A socket is forgotten when libcurl closes it (onCloseSocket), so a recorded
// descriptor is always the connection recorded, never another socket given the same number.
#include <curl/curl.h>

#include <map>
#include <set>
#include <string>

namespace net {

class KeptConnections {
 public:
  // Both ends of a TCP connection, as libcurl reports them.
  struct Ends {
    std::string remoteAddress;
    long remotePort = -1;
    std::string localAddress;
    long localPort = -1;
    bool operator==(const Ends&) const = default;
  };

  // A transfer ended on `socket`, which libcurl keeps; `multiplexed` when it speaks HTTP/2. Nothing
  // is recorded when the socket's ends are not `ends` (it is not the connection libcurl named).
  void remember(curl_socket_t socket, const Ends& ends, bool multiplexed);

  // Whether the kept HTTP/1 connection between `ends` has anything to read: bytes no request asked
  // for, or the server's end of the stream. False for a connection not recorded (a new one, or one
  // whose first transfer still runs) and for an HTTP/2 one.
  bool hasStrayBytes(const Ends& ends) const;

  // Whether the new connection between `ends`, which no request used yet, has anything to read.
  bool hasBytesBeforeAnyRequest(const Ends& ends) const;

  // libcurl's socket-option callback (a socket was opened), its data the KeptConnections.
  static int onSocketOpened(void* connections, curl_socket_t socket, curlsocktype purpose);
  // libcurl's socket-closing callback, its data the KeptConnections.
  static int onCloseSocket(void* connections, curl_socket_t socket);

 private:
  struct Kept {
    Ends ends;
    bool multiplexed = false;
  };
  std::map<curl_socket_t, Kept> kept_;
  std::set<curl_socket_t> opened_;  // every socket libcurl opened and has not closed
};

}  // namespace net
