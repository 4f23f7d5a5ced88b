/*
 * Answers GET requests from a table of handlers, on a background thread that Start launches and
 * Stop joins. One catch-all route looks the path up in the table, then tries the fallback, then
 * answers 404, and reports the result to onRequest. The table, the fallback and onRequest are read
 * there without a lock, so they must be set before Start. The request counter is atomic because
 * server threads raise it while others may read it.
 */
#include "platform/services/LocalHttpServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

namespace Platform {

struct LocalHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    std::map<std::string, Handler> routes;
    Handler fallback;
    std::atomic<int> requests{0};
};

LocalHttpServer::LocalHttpServer() : _impl(std::make_unique<Impl>()) {}

LocalHttpServer::~LocalHttpServer() {
    Stop();
}

void LocalHttpServer::Route(const std::string& path, Handler handler) {
    _impl->routes[path] = std::move(handler);
}

void LocalHttpServer::SetFallback(Handler handler) {
    _impl->fallback = std::move(handler);
}

std::string LocalHttpServer::baseUrl() const {
    return "http://" + _host + ":" + std::to_string(_port);
}

int LocalHttpServer::requestCount() const {
    return _impl->requests.load();
}

bool LocalHttpServer::Start(const std::string& host, int port) {
    Impl& impl = *_impl;
    // One request per connection, so an idle kept-alive client does not hold a server thread.
    impl.server.set_keep_alive_max_count(1);
    impl.server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        Impl& i = *_impl;
        ++i.requests;
        const auto it = i.routes.find(req.path);
        Response r;
        if (it != i.routes.end())
            r = it->second(req.path);
        else if (i.fallback)
            r = i.fallback(req.path);
        else
            r = Answer(404, "Not found\n");
        // The sleep holds the server thread of this request, after its handler has run.
        if (r.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(r.delayMs));
        res.status = r.status;
        if (!r.location.empty()) res.set_header("Location", r.location);
        res.set_content(r.body, r.contentType.c_str());
        if (onRequest) onRequest("GET", req.path, r.status, r.body.size());
    });
    if (port == 0) {
        // Binding is separate from listening, so a failure is known here, before any thread
        // starts.
        _port = impl.server.bind_to_any_port(host);
        if (_port <= 0) {
            _error = "could not bind " + host + " to a free port";
            return false;
        }
    } else if (!impl.server.bind_to_port(host, port)) {
        _error = "could not bind " + host + ":" + std::to_string(port) + " (in use, or not allowed)";
        return false;
    } else {
        _port = port;
    }
    _host = host;
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // A stop that comes before the accept loop runs would be lost (and Stop would wait for ever), so Start
    // returns only once the server runs.
    for (int i = 0; i < 2000 && !impl.server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LocalHttpServer::Stop() {
    // Covers a server that never started, failed to bind or was stopped before, so the destructor
    // can call Stop again.
    if (!_impl->thread.joinable()) return;
    _impl->server.stop();
    _impl->thread.join();
}

}  // namespace Platform
