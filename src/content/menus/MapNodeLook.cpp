/*
 * Dresses a map node with marks for won, current and locked, and shows those that fit the player's
 * progress. AddNodeLook builds the parts once and keeps them in the component; Show then switches
 * them on or off from the profile. Nothing is switched until a profile has been set.
 */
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
    // LevelUnlock counts open levels, while ids start at 0. With 5 open, ids 0 to 3 are won, 4 is
    // current, and 5 onwards show their locked number.
    if (won) won->SetActive(id < unlock - 1);
    if (current) current->SetActive(id == unlock - 1);
    if (lockedNumber) lockedNumber->SetActive(id >= unlock);
    // A profile from before the stars has won levels without them: their check alone shows.
    const int earned = profile->LevelStars(id);
    if (!stars) return;
    stars->SetActive(earned > 0);
    // The first earned stars are white and the rest dark: 2 earned lights stars 0 and 1.
    for (size_t i = 0; i < stars->childCount(); ++i)
        if (auto* star = stars->GetChild(i)->GetComponent<SpriteRenderer>())
            star->color = static_cast<int>(i) < earned ? Color::White() : Color(0.2f, 0.22f, 0.35f, 0.85f);
}

MapNodeLook* AddNodeLook(Object* node, int id, float size) {
    auto* look = node->AddComponent<MapNodeLook>();
    look->id = id;
    Object* ring = CreateObject("Current", node);
    // Order 9 puts the glow just behind the node's own sprite, which is drawn at 10.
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
    Object* row = CreateObject("Stars", node);
    row->localPosition = {0, -size * 0.5f - 0.12f, 0};
    for (int k = 0; k < 3; ++k) {
        Object* star = CreateObject("Star" + std::to_string(k), row);
        // The stars stand at -0.2, 0 and 0.2, with the middle one slightly lower.
        star->localPosition = {0.2f * static_cast<float>(k - 1), k == 1 ? -0.03f : 0.0f, 0};
        star->AddComponent<SpriteRenderer>("icon_star", Vector2{0.2f, 0.2f}, 13);
    }
    look->stars = row;
    look->Show();
    return look;
}

}  // namespace content::menus
