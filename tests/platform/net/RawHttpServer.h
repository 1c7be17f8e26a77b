#pragma once
// An HTTP/1.1 server on a loopback socket, written by hand so that it can misbehave in ways a server
// library never does: after a reply it sends bytes no request asked for (a second complete response,
// or more body than its Content-Length said), with the reply or as a write of their own while the
// connection is idle. It numbers the connections it accepts and answers every request with
// {"code":200,"msg":PATH,"connection":N}, so a test sees which connection carried which request and
// whose answer each reply was. Connections are kept open for the client's next requests, unless the
// server is told to close one on a request instead of answering it (a FIN, or a reset). Over TLS
// (a self-signed certificate made for the run, offering HTTP/1.1 only) when asked.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <optional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace raw_http {

// How the server closes a connection on a request it does not answer.
enum class Close {
  Fin,    // an orderly end of the stream
  Reset,  // an abortive close: the client's next read fails
};

enum class Stray {
  None,
  SecondResponse,    // a whole response more, {"code":200,"msg":"stray"}
  BeyondTheLength,   // bytes after the body its Content-Length announced
};

class RawHttpServer {
 public:
  explicit RawHttpServer(bool tls = false) {
    if (tls) tls_ = makeTlsContext();
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  ~RawHttpServer() {
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    {
      const std::lock_guard lock(mutex_);
      for (const int client : clients_) ::shutdown(client, SHUT_RDWR);
    }
    for (auto& thread : connections_) thread.join();
    for (const int client : clients_) ::close(client);
    ::close(listener_);
    if (tls_) SSL_CTX_free(tls_);
  }

  std::string url() const { return (tls_ ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(port_); }

  // What the server does after its reply to `path`: the stray bytes, in the reply's own write
  // (`whileIdle` false) or as a write of their own once the reply went out.
  void misbehave(const std::string& path, Stray stray, bool whileIdle) {
    const std::lock_guard lock(mutex_);
    rules_[path] = {stray, whileIdle};
  }

  // The first `times` requests to `path` are read whole and counted, then their connection is closed
  // as `how` says, without an answer; the later ones are answered.
  void closeInsteadOfAnswering(const std::string& path, Close how, int times = 1000) {
    const std::lock_guard lock(mutex_);
    closes_[path] = {how, times};
  }
  // The bodies of the requests to `path` the server received, in order.
  std::vector<std::string> bodiesOf(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> found;
    for (const auto& [p, body] : bodies_)
      if (p == path) found.push_back(body);
    return found;
  }

  // How many connections were accepted.
  int accepted() const { return accepted_.load(); }
  // How many writes of stray bytes of their own have gone out.
  int idleStraysSent() const { return idleStrays_.load(); }
  // The connection that carried each request to `path`, in order.
  std::vector<int> connectionsOf(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    std::vector<int> found;
    for (const auto& [p, connection] : served_)
      if (p == path) found.push_back(connection);
    return found;
  }

 private:
  // One accepted connection, plain or TLS.
  struct Stream {
    int fd = -1;
    SSL* ssl = nullptr;
    ssize_t read(char* buffer, size_t size) const {
      return ssl ? SSL_read(ssl, buffer, static_cast<int>(size)) : ::recv(fd, buffer, size, 0);
    }
    bool write(const std::string& bytes) const {
      if (ssl) return bytes.empty() || SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size())) > 0;
      size_t sent = 0;
      while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
      }
      return true;
    }
  };

  // A context with a new key and a self-signed certificate for 127.0.0.1.
  static SSL_CTX* makeTlsContext() {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return context;
  }

  struct Rule {
    Stray stray = Stray::None;
    bool whileIdle = false;
  };

  void acceptLoop() {
    for (;;) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      const int number = ++accepted_;
      const std::lock_guard lock(mutex_);
      clients_.push_back(client);
      connections_.emplace_back([this, client, number] { serve(client, number); });
    }
  }

  static std::string response(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
  }

  void serve(int client, int number) {
    // A write to a connection the client closed fails instead of stopping the program (TLS writes
    // cannot ask for that per call).
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    Stream stream{client, nullptr};
    if (tls_) {
      stream.ssl = SSL_new(tls_);
      SSL_set_fd(stream.ssl, client);
      if (SSL_accept(stream.ssl) != 1) {
        SSL_free(stream.ssl);
        return;
      }
    }
    const std::optional<Close> closing = serveRequests(stream, number);
    if (closing == Close::Reset) {
      const linger abortive{1, 0};
      ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    }
    if (closing) {
      // Closed here (a reset is sent only by the close); forgotten by the destructor.
      const std::lock_guard lock(mutex_);
      std::erase(clients_, client);
      ::close(client);
    }
    if (stream.ssl) SSL_free(stream.ssl);
  }

  // What to do with the connection once its requests stop: none, when the client left it.
  std::optional<Close> serveRequests(const Stream& stream, int number) {
    std::string pending;
    char buffer[4096];
    for (;;) {
      size_t headEnd;
      while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t got = stream.read(buffer, sizeof buffer);
        if (got <= 0) return std::nullopt;
        pending.append(buffer, static_cast<size_t>(got));
      }
      const std::string head = pending.substr(0, headEnd);
      size_t bodyLength = 0;
      if (const size_t at = head.find("Content-Length: "); at != std::string::npos)
        bodyLength = std::stoul(head.substr(at + 16));
      while (pending.size() < headEnd + 4 + bodyLength) {
        const ssize_t got = stream.read(buffer, sizeof buffer);
        if (got <= 0) return std::nullopt;
        pending.append(buffer, static_cast<size_t>(got));
      }
      const std::string body = pending.substr(headEnd + 4, bodyLength);
      pending.erase(0, headEnd + 4 + bodyLength);
      const size_t pathStart = head.find(' ') + 1;
      const std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
      Rule rule;
      std::optional<Close> closing;
      {
        const std::lock_guard lock(mutex_);
        served_.emplace_back(path, number);
        bodies_.emplace_back(path, body);
        if (auto found = rules_.find(path); found != rules_.end()) rule = found->second;
        if (auto found = closes_.find(path); found != closes_.end() && found->second.second > 0) {
          --found->second.second;
          closing = found->second.first;
        }
      }
      if (closing) return closing;
      std::string reply =
          response(R"({"code":200,"msg":")" + path + R"(","connection":)" + std::to_string(number) + "}");
      std::string stray;
      if (rule.stray == Stray::SecondResponse) stray = response(R"({"code":200,"msg":"stray"})");
      if (rule.stray == Stray::BeyondTheLength) stray = R"({"code":200,"msg":"stray"})";
      if (rule.whileIdle) {
        if (!stream.write(reply)) return std::nullopt;
        // So that the client most likely has taken the reply as whole and put the connection by
        // (if not, the stray bytes come with the reply: the next request gets a new connection all
        // the same).
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!stream.write(stray)) return std::nullopt;
        ++idleStrays_;
      } else if (!stream.write(reply + stray)) {
        return std::nullopt;
      }
    }
  }

  SSL_CTX* tls_ = nullptr;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::thread acceptor_;
  std::atomic<int> accepted_{0};
  std::atomic<int> idleStrays_{0};
  mutable std::mutex mutex_;
  std::map<std::string, Rule> rules_;
  std::map<std::string, std::pair<Close, int>> closes_;
  std::vector<std::pair<std::string, int>> served_;
  std::vector<std::pair<std::string, std::string>> bodies_;
  std::vector<int> clients_;
  std::vector<std::thread> connections_;
};

}  // namespace raw_http
