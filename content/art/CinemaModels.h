#pragma once
// The cinema's own props, built like Models.h: root objects standing on the ground at their origin,
// facing +Z, parts without colliders, palette colours, sizes in metres.
#include "platform/core/Color.h"

namespace Platform {
class GameObject;
}

namespace Art::Models {

Platform::GameObject* CornSack();        // a burlap sack with corn cobs on top, 0.9 m
Platform::GameObject* PopcornMachine();  // a red cart with a glass kettle, 1.9 m; tray at 1.0 m
Platform::GameObject* DrinkDispenser();  // a blue fridge with taps, 1.8 m; tray at 0.95 m
Platform::GameObject* TrashBin();        // a bin 1 m tall; its lid is the child pivot "Lid" at the rim
Platform::GameObject* CashPile();        // stacked bills and coins, 0.5 m
Platform::GameObject* Banknote(Platform::Color color);  // one bill, 0.3 x 0.15 m
Platform::GameObject* LitterCup();                      // a crushed cup, 0.2 m
Platform::GameObject* Ticket();                         // a small ticket stub standing on a desk, 0.2 m
Platform::GameObject* Lamp(Platform::Color color);      // a round lamp on a short arm, 0.4 m
Platform::GameObject* CornCob();                        // an item: a cob 0.3 m long, lying along X
Platform::GameObject* PopcornBox();                     // an item: a striped box 0.3 m tall
Platform::GameObject* CaramelBox();                     // an item: the same box in caramel brown
Platform::GameObject* DrinkCup(Platform::Color color);  // an item: a cup with lid and straw, 0.3 m

}  // namespace Art::Models
