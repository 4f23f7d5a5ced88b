#pragma once
// MenuKit: the parts every menu template is built from, in the interface skin. A menu is a full-screen
// overlay canvas of its own (1080 x 1920 reference, scaled to fit any screen shape) drawn over the
// scene and under the coin header, with a dim backdrop that takes every press (so nothing behind a
// menu is pressed through it) and a centred panel with a title.
//
// Sorting orders of the overlay canvases, low to high: play interface 0, the main menu's reward corner
// kRewardSortingOrder, the loading screen (15), menus kMenuSortingOrder, the coin header and its coin
// flights kHeaderSortingOrder, alerts kAlertSortingOrder (those of the menu layer, PluginScene.h).
#include <functional>
#include <string>

#include "content/menus/MenuMotion.h"
#include "content/plugin/PluginScene.h"
#include "platform/core/Color.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/SpriteShapes.h"

namespace Platform {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace Content::Menus {

inline constexpr int kRewardSortingOrder = 5;
inline constexpr int kMenuSortingOrder = Plugin::kMenuSortingOrder;
inline constexpr int kHeaderSortingOrder = Plugin::kMenuSortingOrder + 2;
inline constexpr int kAlertSortingOrder = Plugin::kAlertSortingOrder;
// Menu panels hide what lies behind them.
inline constexpr Platform::Color kOpaquePanel{0.11f, 0.13f, 0.20f, 0.98f};
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

// The control the back key presses on a menu (its Back, Resume or No button). One per menu root.
class MenuBackButton final : public Platform::MonoBehaviour {
  public:
    Platform::Ref<Platform::Button> button;
};

struct Screen {
    Platform::GameObject* root = nullptr;  // the template's root (its canvas)
    Platform::RectTransform* canvas = nullptr;
    Platform::RectTransform* panel = nullptr;  // centred; slides in each time the menu shows
    Platform::Text* title = nullptr;           // at the panel's top
    UIAnimatorOld* slide = nullptr;            // the panel's slide (MenuMotion.h)
};

// An overlay canvas filling the screen, scaled from the reference resolution to fit.
Platform::Canvas* MakeOverlayCanvas(Platform::GameObject& on, int sortingOrder);
// A menu root named `name` with its canvas, backdrop and a panel of `panelSize` titled `title`, which
// slides in from `from` (the screens a player goes on to come from the right).
Screen MakeScreen(const std::string& name, const std::string& title, Platform::Vector2 panelSize,
                  SlideFrom from = SlideFrom::Right);

// An element of `size` centred at `position` from its parent's centre.
Platform::RectTransform* Place(Platform::RectTransform& parent, const std::string& name,
                               Platform::Vector2 size, Platform::Vector2 position);
// A skin button at `position` from the parent's centre whose click runs `onClick` (editor wiring).
Platform::Button* AddButton(Platform::RectTransform& parent, const std::string& name,
                            const std::string& label, Platform::Vector2 size, Platform::Vector2 position,
                            std::function<void()> onClick);
// A rounded button with no label (cards, switches), of `color`.
Platform::Button* AddPlainButton(Platform::RectTransform& parent, const std::string& name,
                                 Platform::Vector2 size, Platform::Vector2 position, Platform::Color color,
                                 std::function<void()> onClick);
// A label at `position` from the parent's centre.
Platform::Text* AddLabel(Platform::RectTransform& parent, const std::string& name, const std::string& text,
                         Platform::Vector2 size, Platform::Vector2 position, int fontSize = 44);
// A plain image (a rounded panel by default) of `color`.
Platform::Image* AddImage(Platform::RectTransform& parent, const std::string& name, Platform::Vector2 size,
                          Platform::Vector2 position, Platform::Color color);
Platform::Image* AddIcon(Platform::RectTransform& parent, Platform::IconShape shape, Platform::Vector2 size,
                         Platform::Vector2 position, Platform::Color color);
// A filled disc sprite, shared.
[[nodiscard]] const Platform::SpritePtr& DiscSprite();
// Marks `button` as what the back key presses on this menu.
void SetBackButton(Screen& screen, Platform::Button* button);
// Sets a button's colour (its image's), e.g. gold for the main action.
void Tint(Platform::Button* button, Platform::Color color);

}  // namespace Content::Menus
