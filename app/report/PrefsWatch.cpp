/*
 * Compares the preference store's entries with the copy kept from the previous read and lists the
 * differences. Look refreshes that copy, and Int searches it by key, so Int does not see writes
 * made since the last Look.
 */
#include "PrefsWatch.h"

#include <algorithm>

namespace Report {

using Platform::PlayerPrefs;

const std::vector<PrefChange>& PrefsWatch::Look() {
    // Callers hold a reference to this list, so the next Look empties what they were given.
    _changes.clear();
    _read = false;
    // The count is taken before the entries, so a write that lands between the two is picked up by
    // the next Look.
    const std::uint64_t writes = PlayerPrefs::writeCount();
    if (writes == _seenWrites) return _changes;
    _seenWrites = writes;
    _read = true;
    std::vector<PlayerPrefs::Entry> now = PlayerPrefs::Entries();
    // Both lists are in key order: one merge finds what came, went or changed.
    std::size_t i = 0, j = 0;
    while (i < _entries.size() || j < now.size()) {
        if (j == now.size() || (i < _entries.size() && _entries[i].key < now[j].key)) {
            _changes.push_back({_entries[i].key, _entries[i], std::nullopt});
            ++i;
        } else if (i == _entries.size() || now[j].key < _entries[i].key) {
            _changes.push_back({now[j].key, std::nullopt, now[j]});
            ++j;
        } else {
            if (!(_entries[i] == now[j])) _changes.push_back({now[j].key, _entries[i], now[j]});
            ++i;
            ++j;
        }
    }
    _entries = std::move(now);
    return _changes;
}

int PrefsWatch::Int(const std::string& key, int absent) const {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), key,
                               [](const PlayerPrefs::Entry& e, const std::string& k) { return e.key < k; });
    if (it == _entries.end() || it->key != key || it->isString) return absent;
    return it->intValue;
}

}  // namespace Report
