#pragma once
// The remote-configuration client and the service platform it signs in to.
//
// Rules:
//   R1. FetchConfigs answers every call once through FetchCompleted, on the main thread, in a later
//       frame, with the origin of the values it now holds:
//       - Remote: a service address is set (RemoteConfigSettings::serviceUrl), its configuration path
//         answered with a JSON object; the values are kept in the cache file for later runs;
//       - Cached: no address is set, or the fetch failed, and an earlier run left a readable cache;
//       - Default: neither; the values are the defaults shipped with the game.
//       A failed fetch logs one warning ("Remote configuration could not be fetched from <address>:
//       <reason>") and answers with status Failed.
//   R2. The cache is "remote-config.json" in the persistent-data directory, written atomically. A cache
//       that cannot be read as a JSON object is moved aside ("<name>.damaged") with a warning.
//   R3. appConfig() holds the values of the last answer. GetJson gives the JSON text under a key (a
//       string value is given as it is, so a JSON text stored as a string reads the same as an object).
//   R4. ServicePlatform::InitializeAsync, Authentication::SignInAnonymouslyAsync: tasks that complete on
//       the main thread in a later frame. Signing in needs an initialised platform; it reads (or makes on
//       first use) the installation id, 32 hexadecimal digits kept in "installation-id" in the
//       persistent-data directory.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/serialization/JsonValue.h"
#include "platform/services/Task.h"
#include "platform/services/WebRequest.h"

namespace Platform {

enum class ConfigOrigin { Default, Cached, Remote };
enum class ConfigRequestStatus { None, Pending, Success, Failed };

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    ConfigRequestStatus status = ConfigRequestStatus::None;
};

// Attribute records sent with a fetch; the game sends empty ones.
struct UserAttributes {};
struct AppAttributes {};

// Process-wide settings: the address comes from the command line, the defaults from content.
struct RemoteConfigSettings {
    std::string serviceUrl;              // e.g. "http://127.0.0.1:8765"; empty: no server
    std::string configPath = "/config";  // appended to serviceUrl
    std::string defaultsJson = "{}";     // the shipped defaults, a JSON object
    std::string cacheFileName = "remote-config.json";
    std::string installationIdFileName = "installation-id";
    WebRequestLimits limits{5000, 10000, std::size_t{1} << 20, 3};  // 5 s, 10 s, 1 MiB, 3 redirects
    std::string initializationError;  // non-empty: InitializeAsync fails with it (tests)
    std::string signInError;          // non-empty: SignInAnonymouslyAsync fails with it (tests)
};

// The values of one answer.
class RuntimeConfig {
  public:
    [[nodiscard]] ConfigOrigin origin() const { return _origin; }
    // The whole configuration, a JSON object.
    [[nodiscard]] const JsonValue& config() const { return _config; }
    [[nodiscard]] std::string GetJson(std::string_view key, std::string_view defaultValue = "{}") const;
    // The boolean under `key`, or `defaultValue` when the key is absent or holds another kind.
    [[nodiscard]] bool GetBool(std::string_view key, bool defaultValue = false) const;
    [[nodiscard]] bool HasKey(std::string_view key) const { return _config.Has(key); }

  private:
    friend class RemoteConfigService;
    ConfigOrigin _origin = ConfigOrigin::Default;
    JsonValue _config = JsonValue::Object();
};

class RemoteConfigService final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = 0;
    static constexpr int kOrder = 0;
    explicit RemoteConfigService(Engine& engine);
    void RunPhase(FramePhase) override {}
    void OnShutdown() override;

    [[nodiscard]] static RemoteConfigService& current();
    [[nodiscard]] static RemoteConfigSettings& settings();

    Event<ConfigResponse> FetchCompleted;
    void FetchConfigs(UserAttributes user = {}, AppAttributes app = {});
    [[nodiscard]] const RuntimeConfig& appConfig() const { return _appConfig; }
    // Fetches made and not yet answered.
    [[nodiscard]] int pendingFetches() const { return _pending; }

  private:
    void Answer(ConfigOrigin origin, ConfigRequestStatus status, JsonValue values);
    void AnswerFromCacheOrDefaults(ConfigRequestStatus status);
    [[nodiscard]] bool ReadCache(JsonValue& out);

    RuntimeConfig _appConfig;
    std::vector<std::shared_ptr<WebRequest>> _inflight;
    int _pending = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class ServicePlatform {
  public:
    enum class State { Uninitialized, Initializing, Initialized };
    [[nodiscard]] static Task InitializeAsync();
    [[nodiscard]] static State state();
};

class Authentication {
  public:
    [[nodiscard]] static bool IsSignedIn();
    [[nodiscard]] static Task SignInAnonymouslyAsync();
    // The installation id once signed in, else empty.
    [[nodiscard]] static const std::string& PlayerId();
};

}  // namespace Platform
