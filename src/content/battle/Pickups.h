#pragma once
// Pickup templates (one per ItemS kind, with its collision tag, drifting as data/pickups.json
// says), the four pickup effects (indexed like ItemManager::ItemEffect), the bean's heal effect
// and the transformation aura.
#include <vector>

#include "platform/Template.h"

class Object;

namespace content {

std::vector<Template> PickupTemplates();
// The spawner's list from data/pickups.json: a kind listed twice there comes twice as often.
std::vector<Template> PickupMix();
std::vector<Template> PickupEffectTemplates();
Template HealTemplate();
Object* MakeUpgradeEffect(Object* parent);  // hidden

}  // namespace content
