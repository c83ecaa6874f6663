#include "content/battle/BattleBackground.h"

#include <string>

#include "battle/BackgroundController.h"
#include "battle/ScrollBackground.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace content {
namespace {

constexpr float kStripY = -1.34375f;  // the strip's lower half of the view (43/32)

Object* Piece(Object* parent, const std::string& name, float x) {
    Object* piece = CreateObject(name, parent);
    piece->localPosition = Vector3(x, kStripY, 0);
    piece->AddComponent<SpriteRenderer>("bg_strip", Vector2(kStripWidth, 2.7f), -90);
    return piece;
}

Object* Marker(Object* parent, const char* name, float x) {
    Object* m = CreateObject(name, parent);
    m->localPosition = Vector3(x, kStripY, 0);
    return m;
}

}  // namespace

Object* BuildBattleBackground(Object* parent) {
    Object* root = CreateObject("Background", parent);
    auto* backdrop = root->AddComponent<BackgroundController>();
    for (int i = 0; i < 4; ++i) backdrop->listSpriteBG.push_back("bg_far_" + std::to_string(i));
    // The far picture, repeated at both sides for windows wider than 16:9.
    for (int i = -1; i <= 1; ++i) {
        Object* far = CreateObject("BackgroundFar_" + std::to_string(i + 1), root);
        far->localPosition = Vector3(9.6f * i, 0, 0);
        backdrop->bg.push_back(far->AddComponent<SpriteRenderer>("bg_far_0", Vector2(9.6f, 5.4f), -100));
    }
    auto* strip = root->AddComponent<ScrollBackground>();
    strip->scrollSpeed = kStripStep;
    strip->Background_1 = Piece(root, "Background_1", 0);
    strip->Background_2 = Piece(root, "Background_2", kStripWidth);
    strip->Background_3 = Piece(root, "Background_3", 2 * kStripWidth);
    strip->LastPossition = Marker(root, "LastPossition", -kStripWidth);
    strip->FirstPossition = Marker(root, "FirstPossition", 2 * kStripWidth);
    return root;
}

}  // namespace content
