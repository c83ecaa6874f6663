#pragma once
// The table of texts the scenes read: the one the app hands them, else the English table read
// once from data/strings/en.json (tests that build a scene on its own).
class Strings;

namespace content {
struct SceneContext;

const Strings& EnglishTexts();
const Strings& TextsOf(const SceneContext& context);
const Strings& TextsOr(const Strings* strings);

}  // namespace content
