#include "platform/gfx/FrameCollector.h"

#include <algorithm>
#include <utility>

namespace Platform::Gfx {

int FrameCollector::AddBuilder(Builder builder) {
    _builders.push_back({++_nextToken, std::move(builder)});
    return _nextToken;
}

void FrameCollector::RemoveBuilder(int token) {
    std::erase_if(_builders, [&](const Entry& e) { return e.token == token; });
}

void FrameCollector::Collect() {
    // Every frame starts from nothing: no camera (a black frame) and the default light, so a camera
    // that went away does not linger.
    _frame.Clear();
    _frame.world.camera = {};
    _frame.world.light = {};
    // A builder may add or remove builders; walk a snapshot of the tokens.
    _tokens.clear();
    for (const Entry& e : _builders) _tokens.push_back(e.token);
    for (int t : _tokens) {
        auto it =
            std::find_if(_builders.begin(), _builders.end(), [&](const Entry& e) { return e.token == t; });
        if (it == _builders.end()) continue;
        Builder b = it->builder;  // the call may erase the entry
        b(_frame);
    }
}

void FrameCollector::RunPhase(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame && _collecting) Collect();
}

}  // namespace Platform::Gfx
