#pragma once
// The hero roster's selection: the hero on display, its figures, the lock overlays, the preview
// figures and the multi-purpose button that buys a locked hero or makes an unlocked one active.
#include <string>
#include <vector>

#include "menus/MenuServices.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

class HeroUI;
class InformationHero;

class HeroManager : public Component {
public:
    static inline HeroManager* instance = nullptr;

    int idHeroSelect = 0;
    Label* HPText = nullptr;
    Label* KIText = nullptr;
    Label* PowerText = nullptr;
    Label* EvolutionText = nullptr;
    Label* PriceText = nullptr;
    int MutiButtonStatus = 0;
    std::string BuySprite, ActiveSprite;
    Label* MutiButtonText = nullptr;
    Image* MutiButtonImage = nullptr;
    Object* MutiButtonObject = nullptr;
    const InformationHero* InforHero = nullptr;
    std::vector<Label*> EvolutionFigureText;
    std::vector<Object*> Nock;
    std::vector<Object*> Tavro;
    std::vector<Object*> SelectFrame;  // the frame around each portrait, shown on the hero on display
    std::vector<Object*> ActiveMark;   // the mark on the active hero's portrait
    std::vector<Object*> DisplayName;  // each hero's name over the preview, shown for the hero on display
    Object* ActiveText = nullptr;      // stands where the button was while the active hero is on display
    // A purchase is a moment: a burst over the new hero's figure and a line saying it can now be
    // made active, shown for a few seconds (or until another hero is on display).
    Object* BoughtBurst = nullptr;
    Label* BoughtText = nullptr;
    static constexpr double kBoughtSeconds = 3.5;

    MenuServices services;
    Ref<HeroUI> labels;  // the roster's labels and skill panel

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeHero(int IdHero);
    void MutiButton();
    void PlayButton();

private:
    void InitLanguage();
    void InitUnlock();
    void InitHero();
    void SetMutiButton();
    void ShowSelection();
    void ShowFigures(int hero);
    bool Known(int hero) const;  // the catalogue has this hero
    static void Show(const std::vector<Object*>& list, int index, bool shown);
    void CelebratePurchase();
    void EndCelebration();
    Routine Celebrate();

    RoutineHandle celebration_;
};
