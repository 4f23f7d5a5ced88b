/*
 * Starts with the silent backend and drives whichever one is installed with unscaled frame time.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Time.h"

namespace Platform {

AudioSystem::AudioSystem(Engine& /*engine*/) : _backend(std::make_unique<SilentAudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Render) _backend->Update(Time::unscaledDeltaTime());
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // A null argument brings back the silent backend, so _backend is never null and backend() can
    // dereference it.
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    ++_generation;
}

SilentAudioBackend* AudioSystem::silent() {
    return dynamic_cast<SilentAudioBackend*>(_backend.get());
}

}  // namespace Platform
