// The level map (scene 4): five landscape tiles left to right, sixty nodes on a winding path,
// the two end markers, the marker over the newest level, the map camera and the top panel.
#include <cmath>

#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "content/common/Texts.h"
#include "content/menus/LevelMapLayout.h"
#include "content/menus/MapNodeLook.h"
#include "content/menus/MenuKit.h"
#include "content/ui/Closable.h"
#include "content/ui/UiKit.h"
#include "menus/Level.h"
#include "menus/LevelUI.h"
#include "menus/ManagerLevel.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Focusable.h"
#include "platform/Engine.h"
#include "platform/Strings.h"
#include "platform/SpriteRenderer.h"

namespace {

using namespace content::menus;

constexpr int kHeroFaces = 7;  // map_marker_0 .. map_marker_6, one a hero of the roster

// Lays the background tiles side by side, then joins neighbouring nodes with stretched path
// pieces. Both use the layout header, so path and nodes cannot drift apart.
void BuildLandscape() {
    Object* land = CreateObject("Landscape");
    for (int t = 0; t < kMapTiles; ++t) {
        Object* tile = CreateObject("map_bg_" + std::to_string(t), land);
        // Positions are tile centres: tile 0 spans -4.8 to 4.8 and tile 4 ends at 43.2, which are
        // kMapLeft and kMapRight.
        tile->localPosition = {kTileWidth * static_cast<float>(t), 0, 0};
        // Sorting orders run from back to front: tiles -100, path -50, end signs -40, nodes 10,
        // numbers 20, marker 30.
        tile->AddComponent<SpriteRenderer>("map_bg_" + std::to_string(t), Vector2{kTileWidth, 5.4f}, -100);
    }
    Object* path = CreateObject("MapPath");
    // One piece fewer than there are nodes, since a piece needs a node at both ends.
    for (int i = 0; i + 1 < ManagerLevel::kLevels; ++i) {
        const Vector3 a = NodePosition(i), b = NodePosition(i + 1);
        const Vector3 d = b - a;
        Object* piece = CreateObject("Path" + std::to_string(i), path);
        piece->localPosition = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0};
        // atan2 gives radians, while localRotation is in degrees.
        piece->localRotation = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
        // The piece is as long as the distance between the two nodes and sits at their midpoint,
        // so its ends meet both.
        piece->AddComponent<SpriteRenderer>("map_path", Vector2{d.Length(), 0.16f}, -50);
    }
}

// The returned object stands exactly on the edge of the map and is what the manager keeps as its
// limit. The visible sign is a child shifted inwards by signX: on the left, -4.8 + 0.8 puts it at
// -4.0.
Object* EndMarker(const std::string& name, const std::string& sprite, float x, float signX) {
    Object* end = CreateObject(name);
    end->localPosition = {x, 0, 0};
    Object* sign = CreateObject("Sign", end);
    sign->localPosition = {signX, -1.3f, 0};
    sign->AddComponent<SpriteRenderer>(sprite, Vector2{1.28f, 1.28f}, -40);
    return end;
}

// Makes one node in its locked look. The manager's sprite names must be set before this is called,
// because they are read here.
Level* BuildNode(Object* map, ManagerLevel* manager, int i) {
    // Every fifth level is a larger star node: i = 4, 9, 14 and so on, which are levels 5, 10 and
    // 15.
    const bool musty = (i + 1) % 5 == 0;
    const float size = musty ? 0.8f : 0.56f;
    Object* node = CreateObject("LoadLevel_" + std::to_string(i), map);
    node->localPosition = NodePosition(i);
    node->AddComponent<SpriteRenderer>(musty ? manager->LockMusty : manager->Lock, Vector2{size, size}, 10);
    // The radius is half the drawn size, 0.4 or 0.28, so the area that can be pressed matches the
    // picture.
    Collider2D::Circle(node, size * 0.5f);
    auto* level = node->AddComponent<Level>();
    level->IdLevel = i;
    level->map = manager;
    node->AddComponent<Focusable>()->onFocus = [manager, i] { manager->ShowLevel(i); };
    // The badge is created before AddNodeLook runs, which keeps it the node's first child.
    Object* badge = CreateObject("Badge", node);
    badge->localPosition = {0, 0.01f, 0};
    badge->SetActive(false);  // locked nodes show no number
    Object* number = CreateObject("Number", badge);
    auto* text = number->AddComponent<WorldText>("", musty ? 40 : 36);
    text->sortingOrder = 20;
    AddNodeLook(node, i, size);  // given the profile once the scene's services are
    return level;
}

LevelUI* BuildPanel(const Strings& T) {
    auto* panel = CreateObject("LevelUI")->AddComponent<LevelUI>();
    Object* canvas = ui::Canvas("Canvas");
    // Anchored from the left to the right edge, so the width of 0 means no more than the full
    // canvas. The bar is centred at 70 and 150 high, so it starts 5 units above the top edge and
    // leaves no gap there.
    ui::Panel(canvas, "TopBar", {{0, 0}, {0, 150}, {0, 70}, {0.5f, 0.5f}, Vector2{1, 0}});
    ui::MakeLabel(canvas, "Title", T("map.title"), HeaderTitle(), fontsize::Title, Label::Align::Left);
    auto strip = CurrencyStrip(canvas, HeaderStrip(), "CoinText", "GemText", "BeanText",
                               [panel](int tab) { panel->OpenShop(tab); });
    panel->CoinText = strip.coin;
    panel->GemText = strip.gem;
    panel->BeanText = strip.bean;
    ui::BackPresses(ui::MakeButton(canvas, "BackButton", "button_red", T("common.back"), HeaderBack(), [panel] { panel->BackButton(); }));
    return panel;
}

}  // namespace

void BuildLevelScene(const content::SceneContext& context) {
    const content::SceneServices shared = content::CreateServices(&content::TextsOf(context));
    Object* camera = CreateObject("mainCamera");
    camera->localPosition = {0, 0, -10};
    camera->AddComponent<Camera>();
    BuildLandscape();

    Object* map = CreateObject("ManagerLevel");
    auto* manager = map->AddComponent<ManagerLevel>();
    manager->Lock = "node_locked";
    manager->UnLock = "node_unlocked";
    manager->LockMusty = kLockedStarSprite;
    manager->UnLockMusty = "node_star";
    manager->mainCamera = camera;
    manager->HeadLimit = EndMarker("HeadLimit", "map_end_left", kMapLeft, 0.8f);
    manager->LastLimit = EndMarker("LastLimit", "map_end_right", kMapRight, -0.8f);
    // The nodes are collected because their services do not exist until the load screen has been
    // built.
    std::vector<Level*> nodes;
    for (int i = 0; i < ManagerLevel::kLevels; ++i) nodes.push_back(BuildNode(map, manager, i));

    // Authored over the last level: where it stays once every level is open.
    Object* marker = CreateObject("Musty");
    marker->localPosition = NodePosition(ManagerLevel::kLevels - 1);
    Object* pin = CreateObject("Pin", marker);
    // The pin is a child so that Bob moves the pin alone. The marker itself stays on its node and
    // can be placed freely.
    pin->localPosition = {0, 0.62f, 0};
    manager->MustyPin = pin->AddComponent<SpriteRenderer>("map_marker", Vector2{0.48f, 0.6f}, 30);
    for (int k = 0; k < kHeroFaces; ++k) manager->MustyFaces.push_back("map_marker_" + std::to_string(k));
    pin->AddComponent<Bob>();
    manager->Musty = marker;

    LevelUI* panel = BuildPanel(content::TextsOf(context));
    Object* loading = content::BuildLoadScreen(&content::TextsOf(context));
    const MenuServices services = content::menus::Services(context, shared, loading);
    manager->services = panel->services = services;
    for (Level* node : nodes) {
        node->services = services;
        // AddNodeLook already called Show, which did nothing without a profile. With the profile
        // set here, the call from Start fills in the state, so this must happen before the nodes
        // start.
        node->gameObject->GetComponent<MapNodeLook>()->profile = context.profile;
    }
}
