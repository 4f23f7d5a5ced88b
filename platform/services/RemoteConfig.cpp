// Remote configuration, the service platform and anonymous sign-in. Sections: values, the client,
// the service platform.
#include "platform/services/RemoteConfig.h"

#include <cctype>
#include <random>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Outside.h"
#include "platform/files/File.h"
#include "platform/services/MainThreadDispatcher.h"

namespace Platform {

// ---- values ----

std::string RuntimeConfig::GetJson(std::string_view key, std::string_view defaultValue) const {
    // A string comes back as its bare text and anything else as JSON: for {"a":"x","n":5}, "a"
    // gives x without quotes and "n" gives 5.
    const JsonValue* v = _config.Find(key);
    if (!v) return std::string(defaultValue);
    if (v->isString()) return v->AsString();
    return v->ToJson();
}

// Converts nothing: the string "true" or the number 1 gives the default, just like a missing key.
bool RuntimeConfig::GetBool(std::string_view key, bool defaultValue) const {
    const JsonValue* v = _config.Find(key);
    if (!v || !v->isBool()) return defaultValue;
    return v->AsBool();
}

// ---- the client ----

RemoteConfigService::RemoteConfigService(Engine&) {}

RemoteConfigService& RemoteConfigService::current() {
    return Engine::Current().System<RemoteConfigService>();
}

RemoteConfigSettings& RemoteConfigService::settings() {
    static RemoteConfigSettings s;
    return s;
}

// The flag goes down first. Queued actions and request continuations hold it weakly and test it,
// so those that still run after this point return without touching the service.
void RemoteConfigService::OnShutdown() {
    *_alive = false;
    _inflight.clear();
    FetchCompleted.Clear();
}

// Each call raises _pending once, and every path that is not cut off by shutdown ends in one
// Answer, which lowers it and raises FetchCompleted.
void RemoteConfigService::FetchConfigs(UserAttributes, AppAttributes) {
    ++_pending;
    const RemoteConfigSettings& s = settings();
    std::weak_ptr<bool> alive = _alive;
    // Having no service address is not a failure: the cache or the defaults answer with Success,
    // still through the queue so that the event is not raised inside the call.
    if (s.serviceUrl.empty()) {
        MainThreadDispatcher::Enqueue([this, alive] {
            if (alive.lock() && *alive.lock()) AnswerFromCacheOrDefaults(ConfigRequestStatus::Success);
        });
        return;
    }
    const std::string address = s.serviceUrl + s.configPath;
    auto request = WebRequest::Get(address);
    request->limits = s.limits;
    _inflight.push_back(request);
    // The request is held by _inflight, not by its own continuation (which it owns).
    std::weak_ptr<WebRequest> weak = request;
    request->SendWebRequest().ContinueWith([this, alive, weak, address] {
        auto live = alive.lock();
        auto request = weak.lock();
        if (!live || !*live || !request) return;
        // The local shared pointer keeps the request alive after this erase, so its text and error
        // can still be read below.
        std::erase(_inflight, request);
        std::string reason;
        if (request->result() == WebRequestResult::Success) {
            JsonValue values;
            if (JsonValue::Parse(request->text(), values, reason) && values.isObject()) {
                const std::string path =
                    Path::Combine(Application::persistentDataPath(), settings().cacheFileName);
                // A failed cache write costs only a warning; the fetched values are used all the
                // same.
                if (FileStatus w = File::WriteAllBytes(path, values.ToJson(2)); !w)
                    Debug::LogWarning("Remote configuration could not be cached in " + path + ": " + w.error);
                Answer(ConfigOrigin::Remote, ConfigRequestStatus::Success, std::move(values));
                return;
            }
            // An answer such as [1,2] parses without error, so `reason` is still empty and the
            // type has to be named here.
            if (reason.empty())
                reason = std::string("the answer is a JSON ") + JsonValue::TypeName(values.type()) +
                         ", not an object";
        } else {
            reason = request->error();
        }
        Debug::LogWarning("Remote configuration could not be fetched from " + address + ": " + reason);
        AnswerFromCacheOrDefaults(ConfigRequestStatus::Failed);
    });
}

// A missing file gives false in silence. A damaged one is moved aside, so after a successful move
// the next fetch finds no file and does not warn about it again.
bool RemoteConfigService::ReadCache(JsonValue& out) {
    const std::string path = Path::Combine(Application::persistentDataPath(), settings().cacheFileName);
    if (!File::Exists(path)) return false;
    // The cache is read with the same byte limit as the download.
    FileReadResult read = File::ReadAllBytes(path, settings().limits.maxBytes);
    // Parse runs only when the read succeeded, so a read error stays in `reason` for the warning.
    std::string reason = read.status.error;
    if (read.status && JsonValue::Parse(read.bytes, out, reason) && out.isObject()) return true;
    if (reason.empty()) reason = "it is not a JSON object";
    std::string movedTo;
    if (File::MoveAside(path, "damaged", movedTo))
        Debug::LogWarning("The cached remote configuration could not be read (" + reason + "); moved it to " +
                          movedTo);
    else
        Debug::LogWarning("The cached remote configuration could not be read (" + reason + ")");
    return false;
}

// The status passes through unchanged: a failed fetch with a good cache answers Cached with
// Failed, so listeners learn both where the values came from and how the request went.
void RemoteConfigService::AnswerFromCacheOrDefaults(ConfigRequestStatus status) {
    JsonValue cached;
    if (ReadCache(cached)) {
        Answer(ConfigOrigin::Cached, status, std::move(cached));
        return;
    }
    JsonValue defaults;
    std::string reason;
    if (!JsonValue::Parse(settings().defaultsJson, defaults, reason) || !defaults.isObject()) {
        Debug::LogError("The shipped remote-configuration defaults are not a JSON object: " + reason);
        // An empty object keeps the getters working: each lookup misses and gives the caller's own
        // default.
        defaults = JsonValue::Object();
    }
    Answer(ConfigOrigin::Default, status, std::move(defaults));
}

// The new values are in place before the event is raised, so a listener can read them at once.
void RemoteConfigService::Answer(ConfigOrigin origin, ConfigRequestStatus status, JsonValue values) {
    --_pending;
    _appConfig._origin = origin;
    _appConfig._config = std::move(values);
    FetchCompleted.Raise(ConfigResponse{origin, status});
}

// ---- the service platform ----

namespace {
struct PlatformState {
    ServicePlatform::State state = ServicePlatform::State::Uninitialized;
    bool signedIn = false;
    std::string playerId;
};
// Per engine: a new engine (a test, a new run) starts uninitialised.
struct PlatformSystem final : EngineSystem {
    static constexpr unsigned kPhases = 0;
    static constexpr int kOrder = 0;
    explicit PlatformSystem(Engine&) {}
    void RunPhase(FramePhase) override {}
    PlatformState s;
};
PlatformState& Shared() {
    return Engine::Current().System<PlatformSystem>().s;
}

// Accepts digits of either case. The cast is needed because isxdigit is undefined for negative
// char values.
bool IsHexId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The installation id, made on first use; empty with `error` set when it cannot be kept.
std::string InstallationId(std::string& error) {
    const std::string path = Path::Combine(Application::persistentDataPath(),
                                           RemoteConfigService::settings().installationIdFileName);
    if (File::Exists(path)) {
        // An id file holds 32 digits and a line end, far below this limit. Content that is not a
        // valid id falls through and is replaced by a new one.
        FileReadResult r = File::ReadAllBytes(path, 256);
        std::string id = r.bytes;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (r.status && IsHexId(id)) return id;
    }
    std::random_device device;
    static const char* kHex = "0123456789abcdef";
    std::string id;
    // Each digit is a reading of the run, so a replay makes the same id. The remainder picks the
    // digit: a reading of 43 gives 43 % 16 = 11, which is 'b'.
    for (int i = 0; i < 32; ++i)
        id += kHex[static_cast<std::uint32_t>(Outside::ReadInt(OutsideChannel::Entropy, device())) % 16];
    // The id is handed out only once it is stored, so a player does not get an id that the next
    // run would not find.
    if (FileStatus w = File::WriteAllBytes(path, id + "\n"); !w) {
        error = "The installation id could not be kept in " + path + ": " + w.error;
        return {};
    }
    return id;
}
}  // namespace

// Completes at once when already initialized; otherwise the state is Initializing until the queued
// action runs. A scripted error puts it back to Uninitialized, so the caller may try again.
Task ServicePlatform::InitializeAsync() {
    TaskSource source;
    PlatformState& s = Shared();
    if (s.state == State::Initialized) return Task::Completed();
    s.state = State::Initializing;
    MainThreadDispatcher::Enqueue([source]() mutable {
        PlatformState& st = Shared();
        const std::string& error = RemoteConfigService::settings().initializationError;
        if (!error.empty()) {
            st.state = State::Uninitialized;
            source.SetError(error);
            return;
        }
        st.state = State::Initialized;
        source.SetResult();
    });
    return source.task();
}

ServicePlatform::State ServicePlatform::state() {
    return Shared().state;
}

bool Authentication::IsSignedIn() {
    return Shared().signedIn;
}

// A reference into the current engine's state: empty until a sign-in succeeds, and not to be kept
// beyond that engine.
const std::string& Authentication::PlayerId() {
    return Shared().playerId;
}

Task Authentication::SignInAnonymouslyAsync() {
    TaskSource source;
    MainThreadDispatcher::Enqueue([source]() mutable {
        PlatformState& st = Shared();
        // Tested when the action runs, not when the call is made. Actions run in queue order, so a
        // sign-in requested right after InitializeAsync in the same frame finds the state already
        // set.
        if (st.state != ServicePlatform::State::Initialized) {
            source.SetError("Services must be initialized before signing in.");
            return;
        }
        const std::string& scripted = RemoteConfigService::settings().signInError;
        if (!scripted.empty()) {
            source.SetError(scripted);
            return;
        }
        std::string error;
        std::string id = InstallationId(error);
        if (id.empty()) {
            source.SetError(error);
            return;
        }
        // Set only after every check has passed, so a failed attempt leaves an earlier sign-in as
        // it was.
        st.playerId = std::move(id);
        st.signedIn = true;
        source.SetResult();
    });
    return source.task();
}

}  // namespace Platform
