/*
 * Remembers cast answers by linear probing, doubling the table before it passes half full, so a
 * probe always meets an empty entry and ends.
 */
#include "platform/core/ComponentCast.h"

namespace Platform::detail {

void CastTable::Insert(const std::type_info* type, Answer answer) {
    // The ninth type finds 9 * 2 > 16 and doubles the table to 32.
    if ((_used + 1) * 2 > _entries.size()) {
        std::vector<Entry> old;
        old.swap(_entries);
        _entries.resize(old.empty() ? 16 : old.size() * 2);
        _used = 0;
        for (const Entry& e : old)
            if (e.type) Insert(e.type, e.answer);
    }
    const std::size_t mask = _entries.size() - 1;
    for (std::size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
        Entry& e = _entries[i];
        if (e.type == type) return;
        if (!e.type) {
            e = {type, answer};
            ++_used;
            return;
        }
    }
}

}  // namespace Platform::detail
