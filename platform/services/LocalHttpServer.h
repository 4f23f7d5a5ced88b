#pragma once
// LocalHttpServer: a small HTTP server on a background thread (cpp-httplib), for the cinema-services
// executable and for tests that need a real server on the loopback address.
//
// Rules:
//   L1. Start binds host:port (port 0 picks a free one) and serves until Stop or destruction; it
//       returns false with the reason in error() when the address cannot be bound.
//   L2. Only GET is answered. A request goes to the handler of its exact path, else to the fallback,
//       else 404. Handlers run on the server's threads: they must not touch the engine.
//   L3. `onRequest` hears every answered request (method, path, status, body bytes), on the server's
//       threads.
#include <functional>
#include <memory>
#include <string>

namespace Platform {

class LocalHttpServer {
  public:
    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::string location;  // a redirect target, sent as Location
        int delayMs = 0;       // wait this long before answering (slow-server tests)
    };
    [[nodiscard]] static Response Answer(int status, std::string body,
                                         std::string contentType = "text/plain") {
        Response r;
        r.status = status;
        r.body = std::move(body);
        r.contentType = std::move(contentType);
        return r;
    }
    using Handler = std::function<Response(const std::string& path)>;
    using RequestLog = std::function<void(const std::string& method, const std::string& path, int status,
                                          std::size_t bytes)>;

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Set routes and the log before Start.
    void Route(const std::string& path, Handler handler);
    void SetFallback(Handler handler);
    RequestLog onRequest;

    [[nodiscard]] bool Start(const std::string& host = "127.0.0.1", int port = 0);
    void Stop();
    [[nodiscard]] int port() const { return _port; }
    // "http://<host>:<port>"
    [[nodiscard]] std::string baseUrl() const;
    [[nodiscard]] const std::string& error() const { return _error; }
    [[nodiscard]] int requestCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _host;
    int _port = 0;
    std::string _error;
};

}  // namespace Platform
