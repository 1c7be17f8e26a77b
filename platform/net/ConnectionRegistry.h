#pragma once
// The connections the HTTP engine's libcurl opened, and which of them carry a request now. libcurl
// keeps a finished connection for the next request to the same server, and takes it again as long
// as it is open, even with bytes waiting on it that no request asked for (say, a second response a
// hostile server sent after the first): the next request would read them as its answer, and every
// request after it the previous one's. So before libcurl may hand out a kept connection, the
// engine ends every idle one that has anything to read (or was closed by the server); the request
// it would have carried goes out on a fresh connection.
//
// Ending a connection: libcurl owns the socket's descriptor and closes it itself, so the descriptor
// is pointed at a socket that reads end-of-stream (dup3), which closes the server's connection at
// once; libcurl finds it closed when it next looks and opens a new one, as for any connection the
// server closed. Engine thread only.
#include <curl/curl.h>

#include <cstdint>
#include <map>
#include <optional>

namespace net {

class ConnectionRegistry {
 public:
  // A request's hold on the connection that carries it.
  struct Claim {
    curl_socket_t socket = CURL_SOCKET_BAD;
    uint64_t serial = 0;  // which of the sockets that had that descriptor
  };

  // libcurl's socket callbacks; their data is the registry.
  static curl_socket_t onOpenSocket(void* registry, curlsocktype purpose, curl_sockaddr* address);
  static int onCloseSocket(void* registry, curl_socket_t socket);

  // The open connection between the two ports now carries a request; none when it is not one of
  // the registry's.
  std::optional<Claim> claim(int localPort, int remotePort);
  // The request it carried is done with it (answered, failed or redirected).
  void release(const Claim& claim);

  // Ends every connection that has served a request, carries none now, and has bytes to read or an
  // end of stream; how many it ended.
  size_t endSpoiltIdleConnections();

 private:
  struct Connection {
    uint64_t serial = 0;
    int requests = 0;     // carried now
    bool served = false;  // has carried a request (a connection still being set up is left alone)
    bool ended = false;
    int localPort = -1, remotePort = -1;  // what it was claimed as: the descriptor is checked against them
  };

  std::map<curl_socket_t, Connection> connections_;
  uint64_t nextSerial_ = 1;
};

}  // namespace net
