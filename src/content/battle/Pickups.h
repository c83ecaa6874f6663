#pragma once
// Pickup templates (one per ItemS kind, with its collision tag), the four pickup effects
// (indexed like ItemManager::ItemEffect), the bean's heal effect and the transformation aura.
#include <vector>

#include "platform/Template.h"

class Object;

namespace content {

std::vector<Template> PickupTemplates();
std::vector<Template> PickupEffectTemplates();
Template HealTemplate();
Object* MakeUpgradeEffect(Object* parent);  // hidden

}  // namespace content
