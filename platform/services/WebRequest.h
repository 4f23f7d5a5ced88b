#pragma once
// WebRequest: an HTTP GET on libcurl, run on a background worker and handed back to the main thread.
//
//   auto request = WebRequest::Get(url);
//   co_await request->SendWebRequest();
//   if (request->result() != WebRequestResult::Success) Debug::LogError(request->error());
//
// Rules:
//   W1. Only http and https links are fetched; any other link fails at once with a connection error
//       ("Only http and https links can be fetched: <link>"). Redirects are followed up to
//       `maxRedirects` times and only to the scheme the request began with.
//   W2. Every request has a connect limit and a total time limit (milliseconds) and a size cap (bytes);
//       TLS peers and host names are always verified. Passing a limit fails the request: a connection
//       error for time, a data-processing error for size.
//   W3. A connection error (no answer, refused, timed out, TLS, bad redirect) and a protocol error (an
//       answer with an HTTP status of 400 or more, error text "HTTP/1.1 404 Not Found") are told apart.
//   W4. The outcome is written on the main thread in a frame after the send, in the input phase just
//       before the dispatcher's queue runs, answers in the order they came; until then isDone() is
//       false. The task from SendWebRequest completes at that moment. Each answer is an arrival of the
//       run (platform/core/Outside.h): a recorded run plays back with the same answers in the same
//       frames, and starts no transfer.
//   W5. Releasing the last handle of a request in flight aborts its transfer; nothing is delivered.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Task.h"

namespace Platform {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

struct WebRequestLimits {
    long connectTimeoutMs = 5000;                 // default 5 s
    long totalTimeoutMs = 20000;                  // default 20 s
    std::size_t maxBytes = std::size_t{4} << 20;  // default 4 MiB
    int maxRedirects = 3;
};

class WebRequest {
  public:
    // A GET request for `url`, not sent yet; its limits start from DefaultLimits().
    [[nodiscard]] static std::shared_ptr<WebRequest> Get(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Process-wide defaults for new requests (tests make them small).
    [[nodiscard]] static WebRequestLimits& DefaultLimits();
    WebRequestLimits limits;

    // Starts the transfer (once; later calls return the same task). Main thread.
    Task SendWebRequest();

    [[nodiscard]] const std::string& url() const { return _url; }
    [[nodiscard]] bool isDone() const { return _result != WebRequestResult::InProgress; }
    [[nodiscard]] WebRequestResult result() const { return _result; }
    // Why the request failed; empty on success.
    [[nodiscard]] const std::string& error() const { return _error; }
    // The HTTP status of the answer, 0 when none came.
    [[nodiscard]] long responseCode() const { return _responseCode; }
    // The body of the answer (also of an error answer, within the size cap).
    [[nodiscard]] const std::string& text() const { return _body; }
    [[nodiscard]] std::vector<std::uint8_t> data() const { return {_body.begin(), _body.end()}; }

    // Whether `url` starts with http:// or https:// (any letter case) and names a host.
    [[nodiscard]] static bool IsHttpUrl(const std::string& url);

    struct Outcome;

  private:
    explicit WebRequest(std::string url);
    void Deliver(const Outcome& outcome);

    std::string _url;
    WebRequestResult _result = WebRequestResult::InProgress;
    std::string _error;
    long _responseCode = 0;
    std::string _body;
    bool _sent = false;
    TaskSource _done;
    std::shared_ptr<struct WebTransfer> _transfer;
};

}  // namespace Platform
