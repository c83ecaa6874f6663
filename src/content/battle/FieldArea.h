#pragma once
// Keeps the bosses' roaming points and the pickups' lanes clear of the HUD at every window
// shape: from the part of the world the camera shows and the canvas rectangles of the HUD's
// widgets it places the spawner's markers and the pickup spawn points, at the battle's start
// and again whenever the screen's shape changes.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class BossController;
class ItemManager;
class Battle;
class Object;

namespace content {

// A world rectangle, y up.
struct WorldBox {
    float left = 0, bottom = 0, right = 0, top = 0;
    float Area() const { return (right - left) * (top - bottom); }
    float Overlap(const WorldBox& o) const;  // the area both cover
};

class FieldArea : public Component {
public:
    std::vector<Object*> hud;  // every widget drawn over the field
    Ref<BossController> bosses;  // the spawner whose roaming points and entry it places
    Ref<ItemManager> pickups;    // the spawner whose spawn points it places
    Battle* battle = nullptr;    // told where the HUD stands, for the hero to keep out of it
    float bossSize = 2.0f;     // world units of the biggest boss sprite's square fought here

    // Bosses keep between these: right of the hero's side (it ends at 1), and inside the part of
    // the world every shape shows, where the straight shots of both sides reach.
    static constexpr float kBossLeft = 2.0f, kBossRight = 4.2f;
    // The heights a boss's centre keeps to: where the hero's straight shots reach it and its own
    // reach the hero.
    static constexpr float kBossLow = -1.5f, kBossHigh = 1.1f;
    static constexpr float kPickupSize = 0.5f;  // the pickup sprite's square
    static constexpr float kAllowed = 0.02f;   // of a boss body that may touch the HUD at a point
    static constexpr float kPathAllowed = 0.15f;  // and on the way between two points

    void Awake() override;
    void Update() override;

    // The world the camera shows and the HUD's widgets in it.
    WorldBox Visible() const;
    std::vector<WorldBox> HudBoxes() const;
    // A boss body centred at p, with the HP bar over it, for a boss sprite of `size` units.
    static WorldBox BossBody(Vector2 p, float size);
    // The share of that body under the HUD.
    static float Covered(const WorldBox& body, const std::vector<WorldBox>& hud);

    void Place();

    // Where bosses of that size may roam in that view, the clear points of a grid first to last
    // (at least a handful: the least covered ones when the HUD leaves fewer clear).
    static std::vector<Vector2> RoamingPoints(const WorldBox& view, const std::vector<WorldBox>& hud, float bossSize);
    // Whether a boss of that size gliding from a to b keeps clear of the HUD.
    static bool PathClear(Vector2 a, Vector2 b, const std::vector<WorldBox>& hud, float bossSize);
    // Up to `count` of the clear points, spread from low to high, between any two of which (and
    // from the entry) the way is clear; lowest first.
    static std::vector<Vector2> Route(Vector2 entry, std::vector<Vector2> clear, const std::vector<WorldBox>& hud,
                                      float bossSize, size_t count);
    static Vector2 Entry(const WorldBox& view, const std::vector<WorldBox>& hud, float bossSize);
    // The heights at which a pickup crosses the whole view without meeting a widget.
    static std::vector<float> PickupLanes(const WorldBox& view, const std::vector<WorldBox>& hud);

private:
    void PlaceBosses(const WorldBox& view, const std::vector<WorldBox>& hud);
    void PlacePickups(const WorldBox& view, const std::vector<WorldBox>& hud);
    Vector2 placedFor_{-1, -1};
    float placedView_ = 0;
};

}  // namespace content
