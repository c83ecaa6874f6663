// The start-up splash: backdrop, title and the "LOADING" label the Loading script drives.
#include "ads/AdService.h"
#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "content/common/Texts.h"
#include "content/ui/UiKit.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Strings.h"
#include "profile/Loading.h"

void BuildSplashScene(const content::SceneContext& context) {
    const Strings& texts = content::TextsOf(context);
    content::CreateServices(&texts);
    // The ad facade starts in the splash and lives across scenes; its network remembers the
    // player in the profile.
    ads::CreateAdService(content::AdHistoryOf(context.profile));
    CreateObject("Main Camera")->AddComponent<Camera>();
    Object* canvas = ui::Canvas("Canvas");
    ui::Backdrop(canvas, "SplashBackground", "splash_bg")->raycastTarget = true;
    ui::MakeImage(canvas, "Title", "title_logo", {{0.5f, 0.4f}, {1080, 360}})->preserveAspect = true;
    auto* loading = ui::Node(canvas, "Loading", {{0.5f, 0.5f}, {0, 0}})->AddComponent<Loading>();
    loading->Word = texts("splash.loading");
    loading->LoadText = ui::MakeLabel(canvas, "LoadText", loading->Word, {{0.5f, 0.82f}, {600, 80}}, fontsize::Title);
    // Left-aligned inside a fixed box so the word stays put while the dots grow.
    loading->LoadText->align = Label::Align::Left;
    loading->LoadText->gameObject->localPosition.x = 80;
}
