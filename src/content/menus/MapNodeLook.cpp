#include "content/menus/MapNodeLook.h"

#include <string>

#include "content/menus/MenuKit.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "profile/Profile.h"

namespace content::menus {

void MapNodeLook::Show() {
    if (!profile) return;
    const int unlock = profile->LevelUnlock();
    if (won) won->SetActive(id < unlock - 1);
    if (current) current->SetActive(id == unlock - 1);
    if (lockedNumber) lockedNumber->SetActive(id >= unlock);
}

MapNodeLook* AddNodeLook(Object* node, int id, float size) {
    auto* look = node->AddComponent<MapNodeLook>();
    look->id = id;
    Object* ring = CreateObject("Current", node);
    ring->AddComponent<SpriteRenderer>("fx_glow", Vector2{size * 1.9f, size * 1.9f}, 9);
    ring->AddComponent<Turn>()->degreesPerSecond = 20;
    look->current = ring;
    Object* check = CreateObject("Won", node);
    check->localPosition = {size * 0.32f, -size * 0.3f, 0};
    check->AddComponent<SpriteRenderer>("icon_check", Vector2{size * 0.42f, size * 0.42f}, 12);
    look->won = check;
    Object* number = CreateObject("LockedNumber", node);
    number->localPosition = {0, 0.01f, 0};
    auto* text = number->AddComponent<WorldText>(std::to_string(id + 1), size > 0.7f ? 40 : 36);
    text->color = Color::Hex(0xC8CCE0);
    text->sortingOrder = 20;
    look->lockedNumber = number;
    look->Show();
    return look;
}

}  // namespace content::menus
