/*
 * Holds one shared set of sprite names, refilled by Scan from a folder; PathOf builds a path
 * without checking the set.
 */
#include "platform/SpriteCatalog.h"

#include <filesystem>

void SpriteCatalog::Scan(const std::string& folder) {
    folder_ = folder;
    names_.clear();
    std::error_code ec;
    // A folder that cannot be opened sets ec and leaves the set empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".svg") names_.insert(entry.path().stem().string());
}

bool SpriteCatalog::Has(const std::string& name) { return names_.count(name) != 0; }
const std::set<std::string>& SpriteCatalog::names() { return names_; }
std::string SpriteCatalog::PathOf(const std::string& name) { return folder_ + "/" + name + ".svg"; }
void SpriteCatalog::Add(const std::string& name) { names_.insert(name); }
