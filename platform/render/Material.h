#pragma once
// Material: how a renderer colours its surface — a shader name, a main colour, named texture slots
// ("_MainTex" is the main texture; "_DetailAlbedoMap" and any other name are further slots), and named
// colours and floats. Materials are shared by std::shared_ptr between the renderers that show them;
// Renderer::material() gives a renderer its own copy. The renderer re-reads a material whenever
// `version()` has moved.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Texture2D.h"

namespace Platform {

class Material final : public Object {
  public:
    static constexpr const char* kMainTexture = "_MainTex";
    static constexpr const char* kColor = "_Color";
    // Render queues: opaque geometry draws first, then transparent geometry back to front.
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    explicit Material(std::string name = "Material", std::string shader = "Standard");
    [[nodiscard]] static std::shared_ptr<Material> Create(std::string name, Color color = Color::white());
    // The white material that new renderers show until given another.
    [[nodiscard]] static const std::shared_ptr<Material>& Default();
    // A copy with every property, named "<name> (Instance)".
    [[nodiscard]] std::shared_ptr<Material> Clone() const;

    [[nodiscard]] const std::string& shader() const { return _shader; }
    void SetShader(std::string shader);
    [[nodiscard]] int renderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue);
    [[nodiscard]] std::uint64_t version() const { return _version; }

    // The "_Color" colour; white by default.
    [[nodiscard]] Color color() const { return GetColor(kColor); }
    void SetColor(Color c) { SetColor(kColor, c); }
    // The "_MainTex" texture; none by default.
    [[nodiscard]] const std::shared_ptr<Texture2D>& mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture(kMainTexture, std::move(t)); }
    [[nodiscard]] Vector2 mainTextureScale() const { return _mainTextureScale; }
    void SetMainTextureScale(Vector2 s);
    [[nodiscard]] Vector2 mainTextureOffset() const { return _mainTextureOffset; }
    void SetMainTextureOffset(Vector2 o);

    // Texture slots by name. Setting null empties the slot; reading an empty slot gives null.
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture);
    [[nodiscard]] const std::shared_ptr<Texture2D>& GetTexture(const std::string& name) const;
    // Names of the filled texture slots, in the order they were first set.
    [[nodiscard]] std::vector<std::string> GetTexturePropertyNames() const;

    // Colours default to white and floats to 0 when never set.
    void SetColor(const std::string& name, Color c);
    [[nodiscard]] Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    [[nodiscard]] float GetFloat(const std::string& name) const;
    // True when a texture, colour or float of that name has been set.
    [[nodiscard]] bool HasProperty(const std::string& name) const;

  private:
    template <class T>
    using Slots = std::vector<std::pair<std::string, T>>;

    std::string _shader;
    int _renderQueue = kGeometryQueue;
    std::uint64_t _version = 1;
    Vector2 _mainTextureScale{1, 1};
    Vector2 _mainTextureOffset;
    Slots<std::shared_ptr<Texture2D>> _textures;
    Slots<Color> _colors;
    Slots<float> _floats;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Platform
