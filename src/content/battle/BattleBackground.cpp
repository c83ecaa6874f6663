#include "content/battle/BattleBackground.h"

#include <algorithm>
#include <string>

#include "battle/BackgroundController.h"
#include "battle/ScrollBackground.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace content {
namespace {

constexpr float kStripY = -1.34375f;  // the strip's lower half of the view (43/32)
// Each piece lands on whole pixels by itself; a sliver of overlap keeps two roundings from
// opening a one-pixel seam where the pieces meet.
constexpr float kSeamOverlap = 1.0f / 64;

Object* Piece(Object* parent, const std::string& name, float x) {
    Object* piece = CreateObject(name, parent);
    piece->localPosition = Vector3(x, kStripY, 0);
    piece->AddComponent<SpriteRenderer>("bg_strip", Vector2(kStripWidth + kSeamOverlap, 2.7f), -90);
    return piece;
}

Object* Marker(Object* parent, const char* name, float x) {
    Object* m = CreateObject(name, parent);
    m->localPosition = Vector3(x, kStripY, 0);
    return m;
}

// The far picture keeps its shape and covers the whole view whatever the window's width, its
// foot on the view's bottom edge so the horizon stays behind the ground strip.
class CoverView : public Component {
public:
    SpriteRenderer* picture = nullptr;
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit() {
        const Camera* cam = Camera::main;
        if (!cam || !cam->gameObject || !picture) return;
        const Vector3 c = cam->gameObject->position();
        const float k = std::max(2 * cam->HalfWidth() / kFarWidth, 1.0f);
        picture->size = Vector2(kFarWidth * k, kFarHeight * k);
        gameObject->SetPosition({c.x, c.y - cam->orthographicSize + kFarHeight * k / 2, 0});
    }
    static constexpr float kFarWidth = 9.6f, kFarHeight = 5.4f;
};

}  // namespace

Object* BuildBattleBackground(Object* parent, const Settings* settings) {
    Object* root = CreateObject("Background", parent);
    auto* backdrop = root->AddComponent<BackgroundController>();
    for (int i = 0; i < 4; ++i) backdrop->listSpriteBG.push_back("bg_far_" + std::to_string(i));
    // One far picture, scaled to cover the widest view (a repeat would show its seam).
    Object* far = CreateObject("BackgroundFar", root);
    auto* picture = far->AddComponent<SpriteRenderer>("bg_far_0", Vector2(CoverView::kFarWidth, CoverView::kFarHeight), -100);
    backdrop->bg.push_back(picture);
    far->AddComponent<CoverView>()->picture = picture;
    // Three pieces side by side from half a piece left of the centre cover any view up to 21:9
    // (12.6 units) wherever the scroll stands: together they always span x -9.6 to 9.6 at least.
    auto* strip = root->AddComponent<ScrollBackground>();
    strip->scrollSpeed = kStripStep;
    strip->settings = settings;
    const float first = -kStripWidth / 2;
    strip->Background_1 = Piece(root, "Background_1", first);
    strip->Background_2 = Piece(root, "Background_2", first + kStripWidth);
    strip->Background_3 = Piece(root, "Background_3", first + 2 * kStripWidth);
    strip->LastPossition = Marker(root, "LastPossition", first - kStripWidth);
    strip->FirstPossition = Marker(root, "FirstPossition", first + 2 * kStripWidth);
    return root;
}

}  // namespace content
