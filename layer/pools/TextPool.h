#pragma once
// TextPool: floating texts shown by sellers. The platform has no world-space text component yet,
// so the pooled element is PooledText, which holds the string; the rendering step will give it
// (or replace it with) a drawn 3D text.
#include <string>

#include "layer/pools/ObjectPool.h"
#include "platform/core/MonoBehaviour.h"

namespace Corvane::TillrunEngine::Pools {

class PooledText : public Platform::MonoBehaviour {
  public:
    [[nodiscard]] const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

  private:
    std::string _text;
};

class TextPool : public ObjectPool<PooledText> {};

}  // namespace Corvane::TillrunEngine::Pools
