#pragma once
#include "platform/KeyValueStore.h"

// One player action as one transaction: every write of the scope lands together at its end,
// or (when the process dies first) none does. Scopes nest into the outermost.
class StoreTransaction {
public:
    explicit StoreTransaction(KeyValueStore& store) : store_(store) { store_.Begin(); }
    ~StoreTransaction() { store_.Commit(); }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
    KeyValueStore& store_;
};
