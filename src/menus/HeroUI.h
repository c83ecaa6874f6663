#pragma once
// The hero roster's labels and panels: currencies, the information / skills switch, the skill
// icons and names of the hero on display, the shop and back buttons.
#include <string>
#include <vector>

#include "menus/MenuServices.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

class InformationHero;

class HeroUI : public Component {
public:
    static inline HeroUI* instance = nullptr;

    bool ChangeSkill = false;
    Label* CoinText = nullptr;
    Label* GemText = nullptr;
    Label* BeanText = nullptr;
    std::string LockSkillSpr;
    std::string InforHeroSpr, SkillHeroSpr;
    Image* ChangeButtonImage = nullptr;
    Object* InforHero = nullptr;
    Object* SkillHero = nullptr;
    const InformationHero* inforHero = nullptr;
    std::vector<Image*> IconSkill;
    std::vector<Label*> NameSkill;

    MenuServices services;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateCoin();
    void UpdateGem();
    void UpdateBean();
    void OpenShop(int idshop);
    void BackButton();
    void RegisterSkill(int id);
    void ChangeButton();

    static std::string SkillName(int hero, int slot);  // its key in the texts; empty when the slot gets no name
};
