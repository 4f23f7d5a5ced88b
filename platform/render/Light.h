#pragma once
// Light: a light source. The scene is lit by one directional light (the first enabled one, `Main()`),
// shining along its transform's forward direction; point and spot lights are kept as data for later.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace Platform {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light final : public Behaviour {
  public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    // Reach of point and spot lights, world units.
    float range = 10.0f;
    // Cone angle of spot lights, degrees.
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    // Shadow darkness, 0 (none) to 1 (black).
    float shadowStrength = 1.0f;

    // The direction light travels, world space (the transform's forward).
    [[nodiscard]] Vector3 direction() const;

    // The first enabled directional light on an active object, or null.
    [[nodiscard]] static Light* Main();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
