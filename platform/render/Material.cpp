/*
 * Stores a material's properties as short lists of name and value pairs, searched from the front,
 * so slots keep the order in which they were added. Setters raise the version even when the new
 * value equals the old one; getters fall back to a neutral value for a name that was never set.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace Platform {

namespace {
// The pointer leads into the vector and holds only until slots are added or removed.
template <class T>
T* FindSlot(std::vector<std::pair<std::string, T>>& slots, const std::string& name) {
    for (auto& [n, v] : slots) {
        if (n == name) return &v;
    }
    return nullptr;
}
template <class T>
const T* FindSlot(const std::vector<std::pair<std::string, T>>& slots, const std::string& name) {
    for (const auto& [n, v] : slots) {
        if (n == name) return &v;
    }
    return nullptr;
}
}  // namespace

Material::Material(std::string materialName, std::string shader)
    : Object(std::move(materialName)), _shader(std::move(shader)) {}

std::shared_ptr<Material> Material::Create(std::string materialName, Color c) {
    auto m = std::make_shared<Material>(std::move(materialName));
    m->SetColor(c);
    return m;
}

const std::shared_ptr<Material>& Material::Default() {
    // Built on the first call and shared by everyone who asks, so changing it changes every
    // renderer that shows it.
    static const std::shared_ptr<Material> def = Create("Default-Material");
    return def;
}

std::shared_ptr<Material> Material::Clone() const {
    // The new object starts at its own version 1. Textures are shared with the source, since only
    // their pointers are copied.
    auto m = std::make_shared<Material>(name + " (Instance)", _shader);
    m->_renderQueue = _renderQueue;
    m->_mainTextureScale = _mainTextureScale;
    m->_mainTextureOffset = _mainTextureOffset;
    m->_textures = _textures;
    m->_colors = _colors;
    m->_floats = _floats;
    return m;
}

void Material::SetShader(std::string shader) {
    _shader = std::move(shader);
    ++_version;
}

void Material::SetRenderQueue(int queue) {
    _renderQueue = queue;
    ++_version;
}

void Material::SetMainTextureScale(Vector2 s) {
    _mainTextureScale = s;
    ++_version;
}

void Material::SetMainTextureOffset(Vector2 o) {
    _mainTextureOffset = o;
    ++_version;
}

void Material::SetTexture(const std::string& slotName, std::shared_ptr<Texture2D> texture) {
    if (auto* slot = FindSlot(_textures, slotName)) {
        *slot = std::move(texture);
    } else if (texture) {
        _textures.emplace_back(slotName, std::move(texture));
    }
    // Drops the slot just set to null, so the property names and HasProperty report filled slots
    // only. A slot filled again later goes to the end.
    std::erase_if(_textures, [](const auto& s) { return !s.second; });
    ++_version;
}

const std::shared_ptr<Texture2D>& Material::GetTexture(const std::string& slotName) const {
    // Gives the empty case something lasting to refer to, as the result is a reference. A
    // reference to a filled slot holds until the textures change.
    static const std::shared_ptr<Texture2D> none;
    const auto* slot = FindSlot(_textures, slotName);
    return slot ? *slot : none;
}

std::vector<std::string> Material::GetTexturePropertyNames() const {
    std::vector<std::string> out;
    out.reserve(_textures.size());
    for (const auto& s : _textures) out.push_back(s.first);
    return out;
}

void Material::SetColor(const std::string& slotName, Color c) {
    if (auto* slot = FindSlot(_colors, slotName)) {
        *slot = c;
    } else {
        _colors.emplace_back(slotName, c);
    }
    ++_version;
}

Color Material::GetColor(const std::string& slotName) const {
    const auto* slot = FindSlot(_colors, slotName);
    // White leaves a colour unchanged when multiplied with it.
    return slot ? *slot : Color::white();
}

void Material::SetFloat(const std::string& slotName, float v) {
    if (auto* slot = FindSlot(_floats, slotName)) {
        *slot = v;
    } else {
        _floats.emplace_back(slotName, v);
    }
    ++_version;
}

float Material::GetFloat(const std::string& slotName) const {
    const auto* slot = FindSlot(_floats, slotName);
    return slot ? *slot : 0.0f;
}

bool Material::HasProperty(const std::string& slotName) const {
    // Tells what was set, not what can be read: a material made by the constructor has no "_Color"
    // here, though `color()` returns white.
    return FindSlot(_textures, slotName) || FindSlot(_colors, slotName) || FindSlot(_floats, slotName);
}

}  // namespace Platform
