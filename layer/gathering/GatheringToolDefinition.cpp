/*
 * Matches a tool to source kinds and builds its model under a given parent; a tool leaves
 * CreateTool only once it knows its definition.
 */
#include "layer/gathering/GatheringToolDefinition.h"

#include <algorithm>

#include "layer/gathering/GatheringTool.h"
#include "layer/gathering/GatheringToolType.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"

namespace Corvane::TillrunEngine::Gathering {

int GatheringToolDefinition::InteractionAnimationId() const {
    return gatheringToolType ? gatheringToolType->InteractionAnimationId() : -1;
}

bool GatheringToolDefinition::CanGather(const GatherableDefinition* source) const {
    // Compares addresses, so the very same asset must be listed; a null kind matches nothing, even
    // if the list holds a null.
    return source && std::find(_gatherables.begin(), _gatherables.end(), source) != _gatherables.end();
}

GatheringTool* GatheringToolDefinition::CreateTool(Platform::Transform& parent) {
    Platform::GameObject* go = _gatheringToolTemplate && _gatheringToolTemplate->HasBuild()
                                   ? Platform::Instantiate(*_gatheringToolTemplate, &parent)
                                   : nullptr;
    GatheringTool* tool = go ? go->GetComponent<GatheringTool>() : nullptr;
    if (!tool) {
        Platform::Debug::LogError(
            "GatheringToolDefinition " + name + ": its tool template makes no GatheringTool", this);
        // A template without the component has still put an object under the parent, which would
        // stay there if not destroyed.
        if (go) Platform::Object::Destroy(go);
        return nullptr;
    }
    tool->SetGatheringToolDefinition(this);
    return tool;
}

}  // namespace Corvane::TillrunEngine::Gathering
