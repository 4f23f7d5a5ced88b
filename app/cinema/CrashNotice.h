#pragma once
// CrashNotice: the on-screen word, at the start after a crash, of where the crash report is, for a
// player who started the game from the desktop and sees no console. A box across the top of the
// screen (the immediate-mode GUI) that stays through scene loads until the player presses "OK" or
// `secondsLeft` of real time have passed; then its object is destroyed.
#include <string>

#include "platform/core/MonoBehaviour.h"

namespace Cinema {

class CrashNotice final : public Platform::MonoBehaviour {
  public:
    static constexpr const char* kObjectName = "Crash Notice";

    // The report the notice points at.
    std::string reportPath;
    // Real seconds the notice stays up; default 20.
    float secondsLeft = 20.0f;

    // Makes the notice on a persistent object of its own (the engine must have a scene loaded).
    // The returned behaviour is the engine's; hold it only through a Ref.
    static CrashNotice* Show(const std::string& reportPath);

    // The text shown in the box.
    [[nodiscard]] std::string Message() const;

    void Update() override;
    void OnGUI() override;

  private:
    void Dismiss();
};

}  // namespace Cinema
