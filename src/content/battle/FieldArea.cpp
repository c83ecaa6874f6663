// FieldArea, in sections: boxes; the bosses' points; the pickups' lanes.
#include "content/battle/FieldArea.h"

#include <algorithm>

#include "battle/Battle.h"
#include "battle/BossController.h"
#include "battle/ItemManager.h"
#include "content/battle/ViewEdge.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"

namespace content {
namespace {

constexpr Vector3 kOneUp{0, 1, 0};  // the spawner's markers stand one unit above their points
constexpr int kColumns = 6, kRows = 9;
constexpr size_t kMinPoints = 4;

}  // namespace

// --- boxes ---

float WorldBox::Overlap(const WorldBox& o) const {
    const float w = std::min(right, o.right) - std::max(left, o.left);
    const float h = std::min(top, o.top) - std::max(bottom, o.bottom);
    return w > 0 && h > 0 ? w * h : 0;
}

WorldBox FieldArea::Visible() const {
    const Camera* cam = Camera::main;
    if (!cam) return {-4.8f, -2.7f, 4.8f, 2.7f};
    const Vector3 a = cam->ScreenToWorldPoint({0, 0, 0});
    const Vector3 b = cam->ScreenToWorldPoint({float(Screen::width), float(Screen::height), 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::vector<WorldBox> FieldArea::HudBoxes() const {
    std::vector<WorldBox> out;
    const Camera* cam = Camera::main;
    if (!cam) return out;
    for (Object* o : hud) {
        if (!o || !o->activeInHierarchy()) continue;
        const Rect r = RectTransform::ScreenRectOf(o);
        const Vector3 a = cam->ScreenToWorldPoint({r.x, r.y, 0});
        const Vector3 b = cam->ScreenToWorldPoint({r.x + r.w, r.y + r.h, 0});
        out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    return out;
}

// As the boss templates draw it: the figure fills its sprite's square (every figure, flying or
// standing, keeps inside it), the HP bar stands just over the square's top.
WorldBox FieldArea::BossBody(Vector2 p, float size) {
    return {p.x - 0.48f * size, p.y - 0.48f * size, p.x + 0.48f * size, p.y + 0.5f * size + 0.12f};
}

float FieldArea::Covered(const WorldBox& body, const std::vector<WorldBox>& hud) {
    float covered = 0;
    for (const WorldBox& h : hud) covered += body.Overlap(h);
    return body.Area() > 0 ? covered / body.Area() : 0;
}

// Before any Start: the spawner sends its first wave, and each boss picks its first point, then.
void FieldArea::Awake() { Place(); }

// The HUD follows the window: a new shape (or a camera that shows more) moves the points with it.
void FieldArea::Update() {
    const float view = Camera::main ? Camera::main->orthographicSize : 0;
    if (placedFor_.x != float(Screen::width) || placedFor_.y != float(Screen::height) || placedView_ != view) Place();
}

void FieldArea::Place() {
    placedFor_ = {float(Screen::width), float(Screen::height)};
    placedView_ = Camera::main ? Camera::main->orthographicSize : 0;
    const WorldBox view = Visible();
    const std::vector<WorldBox> boxes = HudBoxes();
    PlaceBosses(view, boxes);
    PlacePickups(view, boxes);
    if (battle) {
        battle->hudBoxes.clear();
        for (const WorldBox& b : boxes) battle->hudBoxes.push_back({b.left, b.bottom, b.right, b.top});
    }
}

// --- the bosses' points ---

// A grid over the bosses' side of the view, each point scored by the share of a boss body there
// that the HUD covers.
std::vector<Vector2> FieldArea::RoamingPoints(const WorldBox& view, const std::vector<WorldBox>& hud, float bossSize) {
    const WorldBox edge = BossBody({0, 0}, bossSize);
    const float margin = std::max(ViewEdge::kBossMargin, 0.1f - edge.left);  // the whole body in view
    const float x0 = kBossLeft, x1 = std::max(x0, std::min(kBossRight, view.right - margin));
    const float y0 = std::max(kBossLow, view.bottom - edge.bottom + 0.05f);
    const float y1 = std::max(y0, std::min(kBossHigh, view.top - edge.top - 0.05f));
    struct Scored {
        Vector2 p;
        float covered;
    };
    std::vector<Scored> all;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            const Vector2 p{x0 + (x1 - x0) * float(c) / (kColumns - 1), y0 + (y1 - y0) * float(r) / (kRows - 1)};
            all.push_back({p, Covered(BossBody(p, bossSize), hud)});
        }
    std::vector<Vector2> clear;
    for (const Scored& s : all)
        if (s.covered <= kAllowed) clear.push_back(s.p);
    if (clear.size() >= kMinPoints) return clear;
    std::stable_sort(all.begin(), all.end(), [](const Scored& a, const Scored& b) { return a.covered < b.covered; });
    clear.clear();
    for (size_t i = 0; i < kMinPoints && i < all.size(); ++i) clear.push_back(all[i].p);
    return clear;
}

// Whether a boss gliding from a to b keeps its body clear of the HUD all the way.
bool FieldArea::PathClear(Vector2 a, Vector2 b, const std::vector<WorldBox>& hud, float bossSize) {
    constexpr int kSamples = 16;
    for (int k = 0; k <= kSamples; ++k) {
        const float t = float(k) / kSamples;
        if (Covered(BossBody(a + (b - a) * t, bossSize), hud) > kPathAllowed) return false;
    }
    return true;
}

std::vector<Vector2> FieldArea::Route(Vector2 entry, std::vector<Vector2> clear, const std::vector<WorldBox>& hud,
                                      float bossSize, size_t count) {
    // From the lowest to the highest: a boss's straight shots must keep reaching every height
    // the hero may stand at. The spread picks come first, the rest stand by.
    std::stable_sort(clear.begin(), clear.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
    std::vector<size_t> order;
    std::vector<bool> queued(clear.size(), false);
    for (size_t i = 0; i < count && !clear.empty(); ++i) {
        const size_t pick = clear.size() == 1 || count == 1 ? 0 : i * (clear.size() - 1) / (count - 1);
        if (!queued[pick]) order.push_back(pick), queued[pick] = true;
    }
    for (size_t i = 0; i < clear.size(); ++i)
        if (!queued[i]) order.push_back(i);
    // A point joins when the way to it from the entry and from every point already taken is clear:
    // a boss goes from any point to any other.
    std::vector<Vector2> route;
    for (size_t i : order) {
        if (route.size() == count) break;
        const Vector2 p = clear[i];
        bool ok = PathClear(entry, p, hud, bossSize);
        for (const Vector2& q : route) ok = ok && PathClear(q, p, hud, bossSize);
        if (ok) route.push_back(p);
    }
    if (route.size() < 2) return clear;  // the HUD leaves no clear ways: the clear points at least
    std::stable_sort(route.begin(), route.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
    return route;
}

// The entry just off the right edge, at the height where a body coming in along the edge is
// least covered (nearest the middle among equals).
Vector2 FieldArea::Entry(const WorldBox& view, const std::vector<WorldBox>& hud, float bossSize) {
    const WorldBox edge = BossBody({0, 0}, bossSize);
    const float middle = (view.bottom + view.top) / 2;
    const float x = view.right + edge.left;  // the first spot where the whole body shows
    const float low = view.bottom - edge.bottom, high = view.top - edge.top;
    float bestY = middle, bestCovered = 2;
    for (int r = 0; r <= 4 * kRows; ++r) {
        const float y = low + (high - low) * float(r) / (4 * kRows);
        const float covered = Covered(BossBody({x, y}, bossSize), hud);
        if (covered < bestCovered - 1e-4f || (covered < bestCovered + 1e-4f && std::abs(y - middle) < std::abs(bestY - middle))) {
            bestCovered = covered;
            bestY = y;
        }
    }
    return {view.right - edge.left + 0.1f, bestY};
}

void FieldArea::PlaceBosses(const WorldBox& view, const std::vector<WorldBox>& hud) {
    BossController* spawner = bosses.get();
    if (!spawner || spawner->Possition.empty()) return;
    Vector2 entry = Entry(view, hud, bossSize);
    // A boss flies straight from the entry (whose x the view's edge keeps) to its first point.
    if (spawner->CreatePossision) entry.x = spawner->CreatePossision->position().x;
    const std::vector<Vector2> route = Route(entry, RoamingPoints(view, hud, bossSize), hud, bossSize, spawner->Possition.size());
    const size_t n = spawner->Possition.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = route[n == 1 ? 0 : i * (route.size() - 1) / (n - 1)];
        spawner->Possition[i]->SetPosition(Vector3(p.x, p.y, 0) + kOneUp);
    }
    // The entry's x is the view edge's (ViewEdge keeps it just beyond); its height is ours.
    if (Object* in = spawner->CreatePossision) in->SetPosition({in->position().x, entry.y + kOneUp.y, 0});
}

// --- the pickups' lanes ---

// A pickup crosses the whole view from right to left: its lane is clear when a pickup at that
// height meets no widget anywhere along the way.
std::vector<float> FieldArea::PickupLanes(const WorldBox& view, const std::vector<WorldBox>& hud) {
    const float half = kPickupSize / 2 + 0.05f;
    std::vector<float> lanes;
    constexpr int kSteps = 40;
    for (int s = 0; s <= kSteps; ++s) {
        const float y = view.bottom + half + (view.top - view.bottom - 2 * half) * float(s) / kSteps;
        const WorldBox lane{view.left, y - half, view.right, y + half};
        bool clear = true;
        for (const WorldBox& h : hud) clear = clear && lane.Overlap(h) <= 0;
        if (clear) lanes.push_back(y);
    }
    return lanes;
}

void FieldArea::PlacePickups(const WorldBox& view, const std::vector<WorldBox>& hud) {
    ItemManager* items = pickups.get();
    if (!items || items->PossistionItem.empty()) return;
    const std::vector<float> lanes = PickupLanes(view, hud);
    if (lanes.empty()) return;  // nowhere clear: the authored heights stand
    const size_t n = items->PossistionItem.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t pick = lanes.size() == 1 || n == 1 ? 0 : i * (lanes.size() - 1) / (n - 1);
        Object* point = items->PossistionItem[i];  // its x follows the view's edge (ViewEdge)
        point->SetPosition({point->position().x, lanes[pick], 0});
    }
}

}  // namespace content
