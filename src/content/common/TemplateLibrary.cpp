/*
 * Keeps one process-wide map of templates by name: Register fills it, and both lookups return
 * pointers into it, or null for an unknown name.
 */
#include "content/common/TemplateLibrary.h"

namespace content {

std::map<std::string, TemplateEntry>& TemplateLibrary::Entries() {
    static std::map<std::string, TemplateEntry> entries;
    return entries;
}

void TemplateLibrary::Register(const std::string& name, std::function<Object*()> build, const std::string& script) {
    // Registering a name again overwrites its entry in place; pointers already handed out then see
    // the new template.
    Entries()[name] = TemplateEntry{Template{name, std::move(build)}, script};
}

const Template* TemplateLibrary::Find(const std::string& name) {
    auto* e = Entry(name);
    return e ? &e->tmpl : nullptr;
}

const TemplateEntry* TemplateLibrary::Entry(const std::string& name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : &it->second;
}

void TemplateLibrary::Clear() { Entries().clear(); }

}  // namespace content
