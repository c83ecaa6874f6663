/*
 * Fills a roster's currency labels, skill icons and names, and switches between its two pages. The
 * labels are copies that do not follow the profile, so a change of balance needs an Update call,
 * as HeroManager makes after a purchase; HeroManager also calls RegisterSkill for each hero it
 * displays.
 */
#include "menus/HeroUI.h"

#include "platform/Engine.h"
#include "platform/Time.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"
#include "profile/InformationHero.h"

void HeroUI::Awake() {
    if (Time::timeScale == 0) Time::timeScale = 1;
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

void HeroUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void HeroUI::Start() {
    UpdateCoin();
    UpdateGem();
    UpdateBean();
    services.PlayMenuMusic();
}

void HeroUI::UpdateCoin() { CoinText->text = std::to_string(services.profile->Coin()); }
void HeroUI::UpdateGem() { GemText->text = std::to_string(services.profile->Gem()); }
void HeroUI::UpdateBean() { BeanText->text = std::to_string(services.profile->Bean()); }

void HeroUI::OpenShop(int idshop) {
    services.PlayClick();
    services.OpenShop(kHeroScene, idshop);
}

void HeroUI::BackButton() {
    services.PlayClick();
    services.LoadFixed(GameManager::LastSceneHero);
}

// Only slot 0 depends on the hero: (0, 0) gives brav_tor and (3, 0) gale_fist, while slot 2 gives
// star_lance for both. Hero 21 or slot 5 gives an empty key.
std::string HeroUI::SkillName(int hero, int slot) {
    if (hero < 0 || hero > 20 || slot < 0 || slot > 4) return {};
    if (slot == 0) return hero == 0 ? "heroes.skill.brav_tor" : "heroes.skill.gale_fist";
    static const char* const kLater[] = {"", "heroes.skill.double_brav_tor", "heroes.skill.star_lance",
                                         "heroes.skill.veltrano", "heroes.skill.oribo"};
    return kLater[slot];
}

void HeroUI::RegisterSkill(int id) {
    const bool known = inforHero && id >= 0 && static_cast<size_t>(id) < inforHero->Hero.size();
    // An unknown hero counts as having no skills, so its icons all show the lock. With two skills
    // and five icons, slots 2 to 4 are locked but still get their names.
    const size_t skills = known ? inforHero->Hero[static_cast<size_t>(id)].inforSkill.size() : 0;
    for (size_t i = 0; i < IconSkill.size(); ++i) {
        IconSkill[i]->sprite = i < skills ? inforHero->Hero[static_cast<size_t>(id)].inforSkill[i].IconShow : LockSkillSpr;
        const std::string name = SkillName(id, static_cast<int>(i));
        if (!name.empty() && i < NameSkill.size()) NameSkill[i]->text = services.Text(name);
    }
}

void HeroUI::ChangeButton() {
    // ChangeSkill is true while the skills page is up.
    if (ChangeSkill) {
        ChangeSkill = false;
        SkillHero->SetActive(false);
        InforHero->SetActive(true);
        ChangeButtonImage->sprite = InforHeroSpr;
    } else {
        ChangeSkill = true;
        InforHero->SetActive(false);
        SkillHero->SetActive(true);
        ChangeButtonImage->sprite = SkillHeroSpr;
    }
}
