/*
 * Maps layer names to indices and bit masks through one table of 32 names shared by the whole
 * process. Lookups scan it linearly, and GetMask builds on them. SetLayerName is the sole writer
 * and keeps names unique, so a name leads to one layer at most.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/Debug.h"

namespace Platform {

namespace {

std::array<std::string, 32>& Names() {
    // Filled on first use, so lookups work even during static initialisation elsewhere. Slots not
    // set here stay empty, which means unnamed.
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[6] = "Player";
        n[7] = "Ground";
        n[8] = "Obstacle";
        return n;
    }();
    return names;
}

constexpr int kFirstFreeLayer = 9;

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed slot, layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned bits = 0;
    for (std::string_view n : names) {
        int l = NameToLayer(n);
        // Layers 6 and 7 give 64 | 128 = 192; the unsigned shift keeps bit 31 well defined.
        if (l >= 0) bits |= 1u << l;
    }
    return static_cast<int>(bits);
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < kFirstFreeLayer || layer >= 32) {
        Debug::LogError("Layer " + std::to_string(layer) + " cannot be renamed.");
        return false;
    }
    if (name.empty()) {
        Debug::LogError("A layer name cannot be empty.");
        return false;
    }
    int existing = NameToLayer(name);
    // Giving a layer the name it already has is accepted.
    if (existing >= 0 && existing != layer) {
        Debug::LogError("Layer name \"" + std::string(name) + "\" is already used by layer " +
                        std::to_string(existing) + ".");
        return false;
    }
    Names()[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

}  // namespace Platform
