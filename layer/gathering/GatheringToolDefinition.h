#pragma once
// GatheringToolDefinition: a data asset describing one tool: its kind, the model put in the hand, its
// rank, damage and pace, and the kinds of source it can harvest. Its index in the tool database is
// what the saved list of owned tools stores.
//
// Tool templates are build functions rather than stored objects, so the definition cannot write itself
// into the template once; instead every tool made through CreateTool is given its definition as it is
// made, which is what that write guarantees: every tool made from the template knows its definition.
#include <vector>

#include "layer/data/database/IDatabaseEntry.h"
#include "platform/core/Asset.h"

namespace Platform {
class Prefab;
class Sprite;
class Transform;
}  // namespace Platform

namespace Corvane::TillrunEngine::Gathering {

class GatherableDefinition;
class GatheringTool;
class GatheringToolType;

class GatheringToolDefinition : public Platform::Asset, public Data::Database::IDatabaseEntry {
  public:
    // Authored. Assets live for the whole run, so plain pointers to them stay valid.
    GatheringToolType* gatheringToolType = nullptr;
    const Platform::Sprite* _toolSprite = nullptr;       // icon for menus; the layer does not read it
    Platform::Prefab* _gatheringToolTemplate = nullptr;  // its root carries a GatheringTool
    int _tier = 0;                                       // rank among tools; higher is better
    int _baseDamage = 10;                                // damage per hit
    float _useInterval = 1.0f;                           // seconds between hits
    std::vector<GatherableDefinition*> _gatherables;     // the kinds of source it can harvest

    [[nodiscard]] int DatabaseIndex() const override { return _databaseIndex; }
    void SetDatabaseIndex(int index) override { _databaseIndex = index; }
    [[nodiscard]] const std::vector<GatherableDefinition*>& GatherableDefinitions() const {
        return _gatherables;
    }
    [[nodiscard]] Platform::Prefab* GatheringToolTemplate() const { return _gatheringToolTemplate; }
    // The kind's interaction value; -1 (none) without a kind.
    [[nodiscard]] int InteractionAnimationId() const;
    [[nodiscard]] int BaseDamage() const { return _baseDamage; }
    [[nodiscard]] int Tier() const { return _tier; }
    [[nodiscard]] float UseInterval() const { return _useInterval; }

    // Whether the source kind is one of its harvestable kinds.
    [[nodiscard]] bool CanGather(const GatherableDefinition* source) const;
    // Makes the tool model from the template as a child of `parent` (the template's local pose kept)
    // and gives it this definition. Null, with an error, when the template makes no GatheringTool.
    GatheringTool* CreateTool(Platform::Transform& parent);

  private:
    int _databaseIndex = -1;  // set by the tool database
};

}  // namespace Corvane::TillrunEngine::Gathering
