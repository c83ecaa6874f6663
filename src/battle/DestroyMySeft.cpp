/*
 * Starts one coroutine that waits, then destroys the whole object.
 */
#include "battle/DestroyMySeft.h"

#include "platform/Engine.h"

void DestroyMySeft::Start() { StartRoutine(RemoveLater()); }

Routine DestroyMySeft::RemoveLater() {
    co_await WaitSeconds(TimeDestroy);
    Destroy(gameObject);
}
