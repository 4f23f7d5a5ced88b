/*
 * Buy makes all its checks before it changes anything, so a refused sale leaves the money and the
 * list untouched. Start and Buy share Owned and invoke the same event, so its listeners handle a
 * fresh purchase and a tool owned from the start alike.
 */
#include "layer/gathering/GatheringToolSeller.h"

#include "layer/data/IntVariable.h"
#include "layer/data/UniqueIntListVariable.h"
#include "layer/economy/FloatingTextResourceAnimator.h"
#include "layer/gathering/GatheringToolDefinition.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace Corvane::TillrunEngine::Interactables {

bool GatheringToolSeller::Owned() const {
    const Data::UniqueIntListVariable* list = _toolList.get();
    const Gathering::GatheringToolDefinition* tool = _gatheringToolDefinition.get();
    return list && tool && list->Contains(tool->DatabaseIndex());
}

void GatheringToolSeller::Start() {
    if (Owned()) _buyCompleted.Invoke();  // B1
}

void GatheringToolSeller::Buy() {
    Data::IntVariable* money = _money.get();
    Data::UniqueIntListVariable* list = _toolList.get();
    const Gathering::GatheringToolDefinition* tool = _gatheringToolDefinition.get();
    // Has to come before the Owned test, which also reads false when the list or the tool is
    // missing.
    if (!money || !list || !tool) return;
    if (Owned()) return;                         // B4
    // The exact price is enough: 50 money at a price of 50 leaves 0.
    if (money->RuntimeValue() < _price) return;  // B2
    if (Economy::FloatingTextResourceAnimator* number = _floatingTextResourceAnimator.get()) {
        const Platform::Camera* camera = Platform::Camera::main();
        number->Play(transform(), camera ? camera->transform() : transform(), _price);
    }
    money->SetRuntimeValue(money->RuntimeValue() - _price);
    list->AddElement(tool->DatabaseIndex());
    _buyCompleted.Invoke();
}

}  // namespace Corvane::TillrunEngine::Interactables
