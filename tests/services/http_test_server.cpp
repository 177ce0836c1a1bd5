/*
 * Turns each GET or POST into a call of the test's handler and shapes the reply from the Answer it
 * returns. The constructor registers the routes, binds a port and only then starts the accepting
 * thread, so the address is usable once it returns. Stop, called by the test or by the destructor,
 * ends the loop and joins the thread. The handler runs on the server's threads, so state it shares
 * with the test needs atomics or a lock.
 */
#include "tests/services/http_test_server.h"

#include <httplib.h>

#include <chrono>
#include <thread>

namespace httptest {

struct TestServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;
};

TestServer::TestServer(std::function<Answer(const Request&)> handler) : impl_(new Impl) {
  auto serve = [handler](const httplib::Request& req, httplib::Response& res) {
    Answer a = handler(Request{req.method, req.path, req.body});
    if (a.delaySeconds > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(a.delaySeconds));
    res.status = a.status;
    if (a.endless) {
      res.set_chunked_content_provider("application/json",
                                       [](std::size_t, httplib::DataSink& sink) {
                                         // httplib calls this again after each block; as the sink
                                         // is never told it is done, only a failed write ends the
                                         // body.
                                         const std::string block(4096, ' ');
                                         return sink.write(block.data(), block.size());
                                       });
    } else if (a.secondsPerByte > 0) {
      // The full length is announced up front, then each call sends the single byte at the offset
      // reached: 18 bytes with a pause of 0.1 s take about 1.8 s.
      res.set_content_provider(a.body.size(), "application/json",
                               [body = a.body, pause = a.secondsPerByte](
                                   std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 std::this_thread::sleep_for(std::chrono::duration<double>(pause));
                                 return sink.write(body.data() + offset, 1);
                               });
    } else {
      res.set_content(a.body, "application/json");
    }
  };
  impl_->server.Get(".*", serve);
  impl_->server.Post(".*", serve);
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // The socket listens from the bind on: a client that connects before the thread runs waits.
}

TestServer::~TestServer() {
  Stop();
}

void TestServer::Stop() {
  // A thread already joined makes a second call do nothing, so a test may stop the server before
  // the destructor does.
  if (!impl_->thread.joinable()) return;
  impl_->server.stop();
  impl_->thread.join();
}

int TestServer::port() const {
  return impl_->port;
}

std::string TestServer::Address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

std::string UnreachableAddress() {
  // A port taken and released at once: nothing listens there for the test's short life.
  int port;
  {
    httplib::Server probe;
    port = probe.bind_to_any_port("127.0.0.1");
  }
  return "http://127.0.0.1:" + std::to_string(port) + "/";
}

}  // namespace httptest
