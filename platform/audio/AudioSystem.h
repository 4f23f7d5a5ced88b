#pragma once
// AudioSystem: owns the engine's audio backend (silent unless another is installed) and lets it
// advance once a frame, in the render phase, with the real frame time.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

namespace Platform {

class SilentAudioBackend;

class AudioSystem final : public EngineSystem {
  public:
    static constexpr unsigned kPhases = PhaseBit(FramePhase::Render);
    static constexpr int kOrder = 100;  // after the drawing systems
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    void RunPhase(FramePhase phase) override;

    [[nodiscard]] AudioBackend& backend() { return *_backend; }
    // Replaces the backend; voices of the old one end with it (their sources then read as stopped).
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The backend if it is the silent one, else null (tests).
    [[nodiscard]] SilentAudioBackend* silent();
    // Moves on each SetBackend, so sources can tell their voice ids belong to a backend now gone
    // (a new backend may hand out the same ids to other sources).
    [[nodiscard]] unsigned generation() const { return _generation; }

  private:
    std::unique_ptr<AudioBackend> _backend;
    unsigned _generation = 1;
};

}  // namespace Platform
