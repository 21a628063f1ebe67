// A small HTTP server on 127.0.0.1 for tests of downloads: it never leaves
// the machine. It serves one connection at a time, answers each request with
// what the test's handler says, and stops with the object. Every wait is
// bounded, so a broken client cannot hang a test.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace zendrel::test {

struct LoopbackAnswer {
  // Sent as it is: status line, headers and body.
  std::string Raw;
  // Keep the connection open afterwards, sending nothing more, until the
  // client gives up or the server stops.
  bool Stall = false;
};

class LoopbackHttpServer {
public:
  using Handler = std::function<LoopbackAnswer(const std::string& APath)>;

  explicit LoopbackHttpServer(Handler AHandler) : FHandler(std::move(AHandler)) {
    FSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (FSocket < 0 || bind(FSocket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(FSocket, 8) != 0 ||
        getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    FPort = ntohs(address.sin_port);
    FThread = std::thread([this] { Serve(); });
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
  ~LoopbackHttpServer() {
    FStop = true;
    if (FThread.joinable())
      FThread.join();
    if (FSocket >= 0)
      close(FSocket);
  }

  int Port() const { return FPort; }
  std::string Url(const std::string& APath) const {
    return "http://127.0.0.1:" + std::to_string(FPort) + APath;
  }
  // Set once a stalling answer has been sent.
  bool Stalling() const { return FStalling; }

  static std::string Ok(const std::string& ABody, bool AWithLength = true) {
    std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    if (AWithLength)
      head += "Content-Length: " + std::to_string(ABody.size()) + "\r\n";
    return head + "\r\n" + ABody;
  }
  static std::string Redirect(const std::string& ALocation) {
    return "HTTP/1.1 302 Found\r\nLocation: " + ALocation +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  }
  static std::string NotFound() {
    return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  }

private:
  static constexpr auto Limit = std::chrono::seconds(20);

  bool WaitReadable(int ASocket, int AMilliseconds) {
    pollfd entry{ASocket, POLLIN, 0};
    return poll(&entry, 1, AMilliseconds) > 0;
  }

  void Serve() {
    while (!FStop) {
      if (!WaitReadable(FSocket, 50))
        continue;
      int client = accept(FSocket, nullptr, nullptr);
      if (client < 0)
        continue;
      Answer(client);
      close(client);
    }
  }

  void Answer(int AClient) {
    std::string request;
    const auto start = std::chrono::steady_clock::now();
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      if (FStop || std::chrono::steady_clock::now() - start > Limit)
        return;
      if (!WaitReadable(AClient, 50))
        continue;
      ssize_t n = recv(AClient, buffer, sizeof(buffer), 0);
      if (n <= 0)
        return;
      request.append(buffer, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const size_t from = request.find(' ') + 1;
    const std::string path = request.substr(from, request.find(' ', from) - from);
    const LoopbackAnswer answer = FHandler(path);
    size_t sent = 0;
    while (sent < answer.Raw.size()) {
      ssize_t n = send(AClient, answer.Raw.data() + sent, answer.Raw.size() - sent, MSG_NOSIGNAL);
      if (n <= 0)
        return;
      sent += static_cast<size_t>(n);
    }
    if (!answer.Stall)
      return;
    FStalling = true;
    // Until the client closes the connection.
    while (!FStop && std::chrono::steady_clock::now() - start < Limit) {
      if (WaitReadable(AClient, 50) && recv(AClient, buffer, sizeof(buffer), 0) <= 0)
        return;
    }
  }

  Handler FHandler;
  int FSocket = -1;
  int FPort = 0;
  std::thread FThread;
  std::atomic<bool> FStop{false};
  std::atomic<bool> FStalling{false};
};

} // namespace zendrel::test
