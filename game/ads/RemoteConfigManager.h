#pragma once
// RemoteConfigManager: initialises the service platform, signs in anonymously, then fetches the
// configuration and hands the cross-promotion catalogue to RemoteDataHandler.
//
// Rules:
//   M1. When it first runs (a routine): with an internet connection it initialises the service platform
//       and, when not signed in, signs in anonymously, waiting for each; then, connection or not, it
//       subscribes ApplyRemoteSettings to the fetch-completed notification and fetches. A failed
//       initialisation or sign-in ends the routine silently: no fetch is made by it in that run.
//   M2. ApplyRemoteSettings logs the whole configuration ("Remote configuration: <json>"), then by the
//       origin: default values and cached values each log their line and stop; values fetched in this run
//       log "New settings loaded this session; update values accordingly.", then the text under
//       "CrosspromoSettings", which is read and handed to RemoteDataHandler.instance.
//   M3. A fetched configuration without "CrosspromoSettings", or one that cannot be read, leaves the
//       catalogue as it was, with a warning or an error that says why.
//   M4. One manager for the run: a later copy destroys its own scene object.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/RemoteConfig.h"

class RemoteConfigManager : public Platform::MonoBehaviour {
  public:
    [[nodiscard]] static RemoteConfigManager* Instance() { return _instance.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ApplyRemoteSettings(const Platform::ConfigResponse& response);

  private:
    Platform::Routine Run();
    static inline Platform::Ref<RemoteConfigManager> _instance;
    bool _subscribed = false;
};
