#pragma once
// TransformerDefinition: what a kind of machine does: its recipe and the hop its inputs make into
// the machine or its waiting queue. Every value is authored at once through Author.
#include "layer/processors/transformers/TransformerRuleset.h"
#include "platform/core/Asset.h"

namespace Corvane::TillrunEngine::Processors::Transformers {

class TransformerDefinition : public Platform::Asset {
  public:
    struct Authored {
        TransformerRuleset* Ruleset = nullptr;  // an asset: lives for the run
        float JumpHeight = 1.0f;                // world units above the straight path
        float JumpDuration = 0.3f;              // seconds
    };
    void Author(const Authored& values) {
        _ruleset = values.Ruleset;
        _jumpHeight = values.JumpHeight;
        _jumpDuration = values.JumpDuration;
    }

    [[nodiscard]] TransformerRuleset* Ruleset() const { return _ruleset; }
    [[nodiscard]] float JumpHeight() const { return _jumpHeight; }
    [[nodiscard]] float JumpDuration() const { return _jumpDuration; }

  private:
    TransformerRuleset* _ruleset = nullptr;
    float _jumpHeight = 1.0f;
    float _jumpDuration = 0.3f;
};

}  // namespace Corvane::TillrunEngine::Processors::Transformers
