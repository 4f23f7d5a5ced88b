#pragma once
// SaveUpgrader: where a later save format would convert data written by an older one. Format 0 is the
// only one so far, so it changes nothing.
#include "layer/data/SaveData.h"

namespace Corvane::TillrunEngine::Data {

class SaveUpgrader {
  public:
    void CheckAndUpgrade(SaveData& /*saveData*/, int /*latestSaveVersion*/) {}
};

}  // namespace Corvane::TillrunEngine::Data
