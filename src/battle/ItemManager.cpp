/*
 * One endless routine waits, then places a random pickup template at a random marker.
 */
#include "battle/ItemManager.h"

#include "platform/Engine.h"
#include "platform/Random.h"

void ItemManager::Start() { StartRoutine(SpanItem()); }

Routine ItemManager::SpanItem() {
    while (true) {
        const int wait = Random::Range(5, 10);
        co_await WaitSeconds(wait);
        // Comes after the wait, so empty lists never make the loop spin.
        if (Item.empty() || PossistionItem.empty()) continue;  // no pickups authored
        // The upper bound is exclusive, keeping the index valid.
        const int a = Random::Range(0, static_cast<int>(Item.size()));
        const int b = Random::Range(0, static_cast<int>(PossistionItem.size()));
        Instantiate(Item[a], PossistionItem[b]->position());
    }
}
