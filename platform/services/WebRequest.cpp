// WebRequest on libcurl. Sections: the worker pool, one transfer, the request.
#include "platform/services/WebRequest.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Outside.h"
#include "platform/services/MainThreadDispatcher.h"

namespace Platform {

struct WebRequest::Outcome {
    WebRequestResult result = WebRequestResult::ConnectionError;
    std::string error;
    long responseCode = 0;
    std::string body;
};

// Answers that workers hand back, taken in on the main thread at one point of each frame.
class AnswerInbox {
  public:
    struct Answer {
        std::uint64_t index = 0;  // the request's number in send order
        WebRequest::Outcome outcome;
        std::function<void(const WebRequest::Outcome&)> deliver;
    };
    void Push(Answer a) {
        std::lock_guard lock(_mutex);
        if (!_closed) _answers.push_back(std::move(a));
    }
    [[nodiscard]] std::vector<Answer> TakeAll() {
        std::lock_guard lock(_mutex);
        std::vector<Answer> out;
        out.swap(_answers);
        return out;
    }
    void Close() {
        std::vector<Answer> dropped;
        std::lock_guard lock(_mutex);
        _closed = true;
        dropped.swap(_answers);
    }

  private:
    std::mutex _mutex;
    std::vector<Answer> _answers;
    bool _closed = false;
};

// What a worker needs for one transfer; shared between the request and the worker.
struct WebTransfer {
    std::string url;
    WebRequestLimits limits;
    std::uint64_t index = 0;
    std::atomic<bool> aborted{false};
    std::shared_ptr<DispatchQueue> queue;
    std::shared_ptr<AnswerInbox> inbox;
    std::function<void(const WebRequest::Outcome&)> deliver;
};

namespace {

// ---- answers ----

// An outcome as an arrival of a recorded run: index (8 bytes), result (1), response code (8), error
// length (4), error, body.
std::string EncodeAnswer(std::uint64_t index, const WebRequest::Outcome& o) {
    std::string out;
    auto put = [&](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    put(index, 8);
    put(static_cast<std::uint64_t>(o.result), 1);
    put(static_cast<std::uint64_t>(o.responseCode), 8);
    put(o.error.size(), 4);
    out += o.error;
    out += o.body;
    return out;
}

// False for bytes that are not an answer (a damaged recording).
bool DecodeAnswer(std::string_view in, std::uint64_t& index, WebRequest::Outcome& o) {
    if (in.size() < 21) return false;
    auto get = [&](std::size_t at, int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
        return v;
    };
    index = get(0, 8);
    const std::uint64_t result = get(8, 1);
    if (result < static_cast<std::uint64_t>(WebRequestResult::Success) ||
        result > static_cast<std::uint64_t>(WebRequestResult::DataProcessingError))
        return false;
    o.result = static_cast<WebRequestResult>(result);
    o.responseCode = static_cast<long>(get(9, 8));
    const std::uint64_t errorLength = get(17, 4);
    if (errorLength > in.size() - 21) return false;
    o.error.assign(in.substr(21, errorLength));
    o.body.assign(in.substr(21 + errorLength));
    return true;
}

// The engine's side of the transfers: numbers the requests in send order and takes their answers in
// (W4), each as an arrival of the run (platform/core/Outside.h), so a recorded run can be played back
// with the same answers in the same frames. Playing back, no transfer is started: the recorded
// answers are handed to the requests by their numbers.
class WebAnswers final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::Input);
    static constexpr int kOrder = 190;  // just before the main-thread dispatcher
    explicit WebAnswers(Engine&) {}
    ~WebAnswers() override { inbox->Close(); }
    void OnShutdown() override {
        inbox->Close();
        waiting.clear();
    }

    void RunPhase(FramePhase) override {
        if (Outside::Replaying()) {
            std::string what;
            while (Outside::TakeArrival(OutsideChannel::WebAnswer, what)) {
                std::uint64_t index = 0;
                WebRequest::Outcome outcome;
                if (!DecodeAnswer(what, index, outcome)) continue;
                for (auto it = waiting.begin(); it != waiting.end(); ++it) {
                    if (it->first != index) continue;
                    auto deliver = std::move(it->second);
                    waiting.erase(it);
                    deliver(outcome);
                    break;
                }
            }
            return;
        }
        for (AnswerInbox::Answer& a : inbox->TakeAll()) {
            Outside::Arrived(OutsideChannel::WebAnswer, EncodeAnswer(a.index, a.outcome));
            a.deliver(a.outcome);
        }
    }

    std::shared_ptr<AnswerInbox> inbox = std::make_shared<AnswerInbox>();
    std::uint64_t sent = 0;
    // Playing back: the requests whose recorded answers are still to come.
    std::vector<std::pair<std::uint64_t, std::function<void(const WebRequest::Outcome&)>>> waiting;
};

// ---- the worker pool ----

// Two threads for the whole process. Destroyed at exit: pending transfers are aborted, threads joined.
class Workers {
  public:
    static Workers& Instance() {
        static Workers w;
        return w;
    }
    void Submit(std::shared_ptr<WebTransfer> t) {
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back(std::move(t));
        }
        _wake.notify_one();
    }
    [[nodiscard]] bool stopping() const { return _stop.load(); }

  private:
    Workers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        for (int i = 0; i < 2; ++i) _threads.emplace_back([this] { Run(); });
    }
    ~Workers() {
        _stop = true;
        _wake.notify_all();
        for (auto& t : _threads) t.join();
        curl_global_cleanup();
    }
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<WebTransfer>> _jobs;
    std::vector<std::thread> _threads;
    std::atomic<bool> _stop{false};
};

// ---- one transfer ----

struct TransferContext {
    WebTransfer* transfer = nullptr;
    std::string body;
    std::string statusLine;
    bool tooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* ctx = static_cast<TransferContext*>(user);
    const std::size_t n = size * count;
    if (ctx->body.size() + n > ctx->transfer->limits.maxBytes) {
        ctx->tooLarge = true;
        return 0;  // stops the transfer with a write error
    }
    ctx->body.append(data, n);
    return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* ctx = static_cast<TransferContext*>(user);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // The last status line wins (a redirect answer comes first).
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        ctx->statusLine.assign(line);
        ctx->body.clear();
    }
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* ctx = static_cast<TransferContext*>(user);
    return (ctx->transfer->aborted.load() || Workers::Instance().stopping()) ? 1 : 0;
}

std::string SchemeOf(const std::string& url) {
    const auto colon = url.find(':');
    std::string s = url.substr(0, colon);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

WebRequest::Outcome Perform(WebTransfer& t) {
    WebRequest::Outcome out;
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "Could not start an HTTP transfer";
        return out;
    }
    TransferContext ctx;
    ctx.transfer = &t;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const std::string scheme = SchemeOf(t.url);
    curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());  // W1: never another scheme
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(t.limits.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, t.limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, t.limits.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ctx);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &ctx);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &ctx);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "cinema/0.1");

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    out.responseCode = status;
    if (ctx.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        out.result = WebRequestResult::DataProcessingError;
        out.error = "The answer is larger than the " + std::to_string(t.limits.maxBytes) + "-byte limit";
        return out;
    }
    if (code != CURLE_OK) {
        out.result = WebRequestResult::ConnectionError;
        out.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
        return out;
    }
    out.body = std::move(ctx.body);
    if (status >= 400) {
        out.result = WebRequestResult::ProtocolError;
        out.error = ctx.statusLine.empty() ? "HTTP " + std::to_string(status) : ctx.statusLine;
        return out;
    }
    out.result = WebRequestResult::Success;
    return out;
}

void Workers::Run() {
    for (;;) {
        std::shared_ptr<WebTransfer> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stop.load() || !_jobs.empty(); });
            if (_stop.load()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        if (job->aborted.load()) continue;
        WebRequest::Outcome outcome = Perform(*job);
        if (job->aborted.load()) continue;  // W5
        // The delivery closure lives on the main thread's side; the engine's inbox runs it there.
        job->inbox->Push(AnswerInbox::Answer{job->index, std::move(outcome), job->deliver});
    }
}

}  // namespace

// ---- the request ----

WebRequestLimits& WebRequest::DefaultLimits() {
    static WebRequestLimits limits;
    return limits;
}

WebRequest::WebRequest(std::string url) : limits(DefaultLimits()), _url(std::move(url)) {}

WebRequest::~WebRequest() {
    if (_transfer) _transfer->aborted = true;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

bool WebRequest::IsHttpUrl(const std::string& url) {
    const std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https") return false;
    const std::size_t hostStart = scheme.size() + 3;
    if (url.compare(scheme.size(), 3, "://") != 0 || url.size() <= hostStart) return false;
    const char first = url[hostStart];
    if (first == '/' || first == '?' || first == '#') return false;
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // no blanks or controls
    }
    return true;
}

Task WebRequest::SendWebRequest() {
    if (_sent) return _done.task();
    _sent = true;
    auto queue = MainThreadDispatcher::current().queue();
    WebAnswers& answers = Engine::Current().System<WebAnswers>();
    // The worker holds the transfer; the delivery holds the request only weakly, so releasing the
    // request (W5) lets it go.
    auto transfer = std::make_shared<WebTransfer>();
    transfer->url = _url;
    transfer->limits = limits;
    transfer->index = ++answers.sent;
    transfer->queue = queue;
    transfer->inbox = answers.inbox;
    _transfer = transfer;
    // `this` is reached only while the transfer is not aborted, which the destructor sets first.
    std::weak_ptr<WebTransfer> weakTransfer = transfer;
    WebRequest* self = this;
    transfer->deliver = [weakTransfer, self](const Outcome& o) {
        auto t = weakTransfer.lock();
        if (!t || t->aborted.load()) return;
        self->Deliver(o);
    };
    if (!IsHttpUrl(_url)) {
        Outcome o;
        o.result = WebRequestResult::ConnectionError;
        o.error = "Only http and https links can be fetched: " + _url;
        auto deliver = transfer->deliver;
        queue->Enqueue([deliver, o] { deliver(o); });
        return _done.task();
    }
    if (Outside::Replaying()) {
        answers.waiting.emplace_back(transfer->index,
                                     transfer->deliver);  // the recorded answer comes in its frame
        return _done.task();
    }
    Workers::Instance().Submit(transfer);
    return _done.task();
}

void WebRequest::Deliver(const Outcome& o) {
    if (isDone()) return;
    _result = o.result;
    _error = o.error;
    _responseCode = o.responseCode;
    _body = o.body;
    _transfer.reset();
    _done.SetResult();
}

}  // namespace Platform
