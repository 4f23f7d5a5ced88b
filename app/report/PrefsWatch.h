#pragma once
// PrefsWatch: what changed in the preference store since it last looked. It reads the whole store only
// when the store's write count has moved (a cheap test every frame), and keeps that copy.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"

namespace Report {

struct PrefChange {
    std::string key;
    std::optional<Platform::PlayerPrefs::Entry> before;  // empty: the key was not there
    std::optional<Platform::PlayerPrefs::Entry> after;   // empty: the key is gone

    // The integer before / after; `absent` when the key held none.
    [[nodiscard]] int IntBefore(int absent) const {
        return before && !before->isString ? before->intValue : absent;
    }
    [[nodiscard]] int IntAfter(int absent) const {
        return after && !after->isString ? after->intValue : absent;
    }
};

class PrefsWatch {
  public:
    // The changes since the last call (all keys, as changes from nothing, on the first call).
    const std::vector<PrefChange>& Look();
    // The integer under `key` as last read; `absent` when there is none.
    [[nodiscard]] int Int(const std::string& key, int absent) const;
    // Whether the last Look read the store.
    [[nodiscard]] bool readLastTime() const { return _read; }

  private:
    std::uint64_t _seenWrites = std::numeric_limits<std::uint64_t>::max();
    std::vector<Platform::PlayerPrefs::Entry> _entries;  // in key order
    std::vector<PrefChange> _changes;
    bool _read = false;
};

}  // namespace Report
