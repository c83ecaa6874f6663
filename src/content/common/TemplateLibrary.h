#pragma once
// Templates by name, with the script each one carries, so catalogues can name a template and
// be checked at load ("is this a template, and does it carry the projectile script of its slot").
#include <map>
#include <string>

#include "platform/Template.h"

namespace content {

struct TemplateEntry {
    Template tmpl;
    std::string script;  // the main script on the template's root ("SkillSingleHero", "Boss", ...)
};

class TemplateLibrary {
public:
    static void Register(const std::string& name, std::function<Object*()> build, const std::string& script);
    static const Template* Find(const std::string& name);
    static const TemplateEntry* Entry(const std::string& name);
    static void Clear();

private:
    static std::map<std::string, TemplateEntry>& Entries();
};

}  // namespace content
