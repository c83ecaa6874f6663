#include "menus/HeroShop.h"

#include "platform/Random.h"

void HeroShop::Start() { IE = StartRoutine(ChangeSkill()); }

Routine HeroShop::ChangeSkill() {
    co_await WaitSeconds(3);
    // The draw is over three triggers whatever the list holds; a short list skips the missing.
    const size_t r = static_cast<size_t>(Random::Range(0, 3));
    if (Ani && r < skill.size()) Ani->SetTrigger(skill[r]);
    IE = StartRoutine(ChangeSkill());
}
