#pragma once
// Reads data/pickups.json: which pickups drift across the field and how. "Item" lists the kinds
// by name ("Coin", "HP", "KI", "HPKI", "Shield"); a kind listed twice is twice as likely, as a
// template listed twice in ItemManager::Item is. "movementSpeed" (world units a second) and
// "timeLife" (seconds) are every pickup's drift and lifetime.
#include <string>
#include <vector>

#include "battle/ItemS.h"

namespace content {

struct PickupCatalogue {
    std::vector<ItemS> Item;
    float movementSpeed = 0.9f;
    float timeLife = 6.0f;
};

// "" when sound, else the first fault (file, JSON path, what was expected).
std::string LoadPickupCatalogue(const std::string& text, const std::string& file, PickupCatalogue& out);

// Loads data/pickups.json once; later calls return the first result. "" when sound, else the
// fault; the app stops with it.
std::string CheckPickupContent();

// The loaded catalogue; while it is absent or bad, one of each kind with the defaults above.
const PickupCatalogue& Pickups();

}  // namespace content
