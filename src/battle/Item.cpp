/*
 * Moves and ages by scaled frame time, so a time scale of 0 freezes both.
 */
#include "battle/Item.h"

#include "battle/Motion.h"
#include "platform/Engine.h"
#include "platform/Time.h"

void Item::Update() {
    motion::TranslateSelf(*gameObject, Vector3(-1, 0, 0) * (movementSpeed * Time::deltaTime));
    timing += Time::deltaTime;
    if (timing >= timeLife) Destroy(gameObject);
}
