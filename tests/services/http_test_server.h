#pragma once
// A real HTTP server on 127.0.0.1 at a free port, run on its own thread for one test. Its
// answers are set by the test through a handler.

#include <functional>
#include <memory>
#include <string>

namespace httptest {

struct Request {
  std::string method;
  std::string path;
  std::string body;
};

struct Answer {
  int status = 200;
  std::string body;
  double delaySeconds = 0;  // a slow server
  // A server that sends the body one byte at a time, this long apart.
  double secondsPerByte = 0;
  // A server that never ends its (chunked) body.
  bool endless = false;
};

class TestServer {
 public:
  explicit TestServer(std::function<Answer(const Request&)> handler);
  ~TestServer();
  std::string Address(const std::string& path = "/") const;
  int port() const;
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// An address on which nothing listens.
std::string UnreachableAddress();

}  // namespace httptest
