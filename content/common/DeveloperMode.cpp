/*
 * Stores the switch as an integer preference; any stored value other than 1 reads as off.
 */
#include "content/common/DeveloperMode.h"

#include "platform/prefs/PlayerPrefs.h"

namespace Content::DeveloperMode {

bool IsOn() {
    return Platform::PlayerPrefs::GetInt(kKey, 0) == 1;
}

void Set(bool on) {
    Platform::PlayerPrefs::SetInt(kKey, on ? 1 : 0);
}

}  // namespace Content::DeveloperMode
