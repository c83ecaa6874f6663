/*
 * Hands out the profile store by reference; it must be set before the first call.
 */
#include <cassert>

#include "platform/KeyValueStore.h"

KeyValueStore& Prefs::store() {
    assert(store_ && "the app sets the profile store before any scene runs");
    return *store_;
}
