/*
 * Brings the content up in a fixed order: services, projectile templates, the hero catalogue, then
 * the boss and pickup checks, each compiled in only when its header is found. The first step that
 * fails ends Run with false and leaves its message in *error. A piece whose header is absent is
 * skipped without an error.
 */
#include "app/ContentSetup.h"

#include "platform/Application.h"

// Each piece is wired when its content is part of the build.
#if __has_include("content/common/Services.h")
#include "content/common/Services.h"
#define KICLASH_HAVE_SERVICES 1
#endif
#if __has_include("content/battle/Projectiles.h")
#include "content/battle/Projectiles.h"
#define KICLASH_HAVE_PROJECTILES 1
#endif
#if __has_include("content/common/HeroCatalogueLoader.h")
#include "content/common/HeroCatalogueLoader.h"
#define KICLASH_HAVE_HERO_CATALOGUE 1
#endif
#if __has_include("content/battle/PickupCatalogue.h")
#include "content/battle/PickupCatalogue.h"
#define KICLASH_HAVE_PICKUP_CONTENT 1
#endif
#if __has_include("content/battle/boss/BossSide.h")
#include "content/battle/boss/BossSide.h"
#define KICLASH_HAVE_BOSS_CONTENT 1
#endif

// The caller must pass a valid error pointer, since it is written through on failure and left
// alone on success.
bool ContentSetup::LoadHeroes(std::string* error) {
    (void)error;
#ifdef KICLASH_HAVE_HERO_CATALOGUE
    // A catalogue already set is kept, so a second call returns true without reading the file.
    if (!content::HeroCatalogue()) {
        std::string why;
        auto heroes = content::LoadHeroCatalogue(Application::dataPath + "/heroes.json", why);
        if (!heroes) {
            *error = "bad hero catalogue: " + why;
            return false;
        }
        content::SetHeroCatalogue(std::move(*heroes));
    }
#endif
    return true;
}

int ContentSetup::HeroCount() {
#ifdef KICLASH_HAVE_HERO_CATALOGUE
    if (const InformationHero* heroes = content::HeroCatalogue()) return int(heroes->Hero.size());
#endif
    return 0;
}

bool ContentSetup::Run(std::string* error) {
    (void)error;
#ifdef KICLASH_HAVE_SERVICES
    content::CreateServices();
#endif
#ifdef KICLASH_HAVE_PROJECTILES
    content::RegisterProjectileTemplates();  // the catalogues name these templates
#endif
    if (!LoadHeroes(error)) return false;
#ifdef KICLASH_HAVE_BOSS_CONTENT
    // The check returns its complaint as a string, and an empty one means the content passed.
    if (std::string why = content::CheckBossContent(); !why.empty()) {
        *error = "bad boss or level catalogue: " + why;
        return false;
    }
#endif
#ifdef KICLASH_HAVE_PICKUP_CONTENT
    if (std::string why = content::CheckPickupContent(); !why.empty()) {
        *error = "bad pickup catalogue: " + why;
        return false;
    }
#endif
    return true;
}
