#pragma once
#include <cstdint>

// The pickup kinds; the first four also index ItemManager::ItemEffect.
enum class ItemS : int32_t { Coin = 0, HP = 1, KI = 2, HPKI = 3, Shield = 4 };
