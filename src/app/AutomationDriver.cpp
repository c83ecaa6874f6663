/*
 * Runs a game from outside, one JSON line in and one JSON line out. Handle parses the line, looks
 * its "cmd" up in a table of bound methods, and turns the JSON that method returns into the reply.
 * Commands that act queue input or change state first, then run frames through StepFrames, and
 * only then build the reply, so it shows the game after the action. What the driver cannot reach
 * itself (stepping, saving, resizing, reading the picture) comes through hooks_. Between lines it
 * remembers the quit flag and the last music clip, while the JSON reader is made new for each
 * line.
 */
#include "app/AutomationDriver.h"
// Sections: dispatch, frames and scene, objects (find, tree, click), input, profile and
// clock, ads, log and sounds, screenshot and quit.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/AdsBridge.h"
#include "app/ObjectLocator.h"
#include "platform/Application.h"
#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/JsonReader.h"
#include "platform/RectTransform.h"
#include "platform/Log.h"
#include "platform/MenuFocus.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/sdl/SdlControllers.h"
#include "platform/sdl/VirtualGamepad.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"
#include "profile/Settings.h"

namespace {
using Json = nlohmann::json;

Json Fail(const std::string& error) { return Json{{"ok", false}, {"error", error}}; }
Json Ok() { return Json{{"ok", true}}; }
// Anything the caller sent, as an error quotes it: at most JsonReader::kMaxQuote characters.
std::string Echo(const std::string& sent) { return JsonReader::Cap(sent); }

Json ColorJson(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

// The name is taken by value so that it can be lowered in place: "Esc", "ESC" and "escape" all
// give Key::Escape. Going through unsigned char matters, as tolower is undefined for negative char
// values. An unknown name gives nullopt, which the caller turns into an error.
std::optional<Key> KeyNamed(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    static const std::map<std::string, Key> keys{{"left", Key::Left},     {"right", Key::Right},  {"up", Key::Up},
                                                 {"down", Key::Down},     {"w", Key::W},          {"a", Key::A},
                                                 {"s", Key::S},           {"d", Key::D},          {"1", Key::Num1},
                                                 {"2", Key::Num2},        {"3", Key::Num3},       {"4", Key::Num4},
                                                 {"5", Key::Num5},        {"b", Key::B},          {"t", Key::T},
                                                 {"escape", Key::Escape}, {"esc", Key::Escape},   {"space", Key::Space},
                                                 {"enter", Key::Enter},   {"return", Key::Enter}, {"f11", Key::F11},
                                                 {"back", Key::Back}};
    auto it = keys.find(name);
    if (it == keys.end()) return std::nullopt;
    return it->second;
}

// Case is ignored as for keys, but the two tables are separate: "back" here is the controller's
// button, "a" its A button and not the letter. The triggers are pressed by name like buttons,
// fully down or up.
std::optional<PadButton> PadButtonNamed(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    static const std::map<std::string, PadButton> buttons{
        {"a", PadButton::A},           {"b", PadButton::B},
        {"x", PadButton::X},           {"y", PadButton::Y},
        {"back", PadButton::Back},     {"guide", PadButton::Guide},
        {"start", PadButton::Start},   {"leftstick", PadButton::LeftStick},
        {"rightstick", PadButton::RightStick}, {"leftshoulder", PadButton::LeftShoulder},
        {"rightshoulder", PadButton::RightShoulder}, {"dpup", PadButton::DpadUp},
        {"dpdown", PadButton::DpadDown}, {"dpleft", PadButton::DpadLeft},
        {"dpright", PadButton::DpadRight}, {"lefttrigger", PadButton::LeftTrigger},
        {"righttrigger", PadButton::RightTrigger}};
    auto it = buttons.find(name);
    if (it == buttons.end()) return std::nullopt;
    return it->second;
}

// Adds the object and then everything below it, parents before children, to one flat list; the
// path alone tells the nesting. A removed object cuts off its whole branch, while an inactive one
// is listed with "active" false.
void CollectTree(const Object* o, Json& out) {
    if (o->removed()) return;
    Json text = nullptr;
    if (auto* l = o->GetComponent<Label>())
        text = l->text;
    else if (auto* w = o->GetComponent<WorldText>())
        text = w->text;
    // A null text means the object has neither a Label nor a WorldText; an empty string means it
    // has one with nothing in it.
    out.push_back(Json{{"path", o->Path()}, {"active", o->activeInHierarchy()}, {"text", text}});
    for (const Object* c : o->children()) CollectTree(c, out);
}
}  // namespace

// ---------------------------------------------------------------- dispatch

AutomationDriver::AutomationDriver(Hooks hooks) : hooks_(std::move(hooks)) {
    // Wraps a method so the table can call it with the command's JSON alone. The wrapper keeps
    // this driver's address, so the table is good only for the object it was built in: a copied or
    // moved driver would still call the first one.
    auto bind = [this](Json (AutomationDriver::*fn)(const Json&)) {
        return [this, fn](const Json& c) { return (this->*fn)(c); };
    };
    // The names are matched exactly, capitals included. A new command needs its entry here, or
    // Handle answers that it is unknown.
    commands_ = {{"step", bind(&AutomationDriver::Step)},
                 {"scene", bind(&AutomationDriver::Scene)},
                 {"find", bind(&AutomationDriver::Find)},
                 {"tree", bind(&AutomationDriver::Tree)},
                 {"click", bind(&AutomationDriver::Click)},
                 {"pointer", bind(&AutomationDriver::Pointer)},
                 {"key", bind(&AutomationDriver::Key)},
                 {"gamepad", bind(&AutomationDriver::Gamepad)},
                 {"focus", bind(&AutomationDriver::Focus)},
                 {"screen", bind(&AutomationDriver::ScreenCmd)},
                 {"buttons", bind(&AutomationDriver::Buttons)},
                 {"window", bind(&AutomationDriver::Window)},
                 {"pref_get", bind(&AutomationDriver::PrefGet)},
                 {"pref_set", bind(&AutomationDriver::PrefSet)},
                 {"setting", bind(&AutomationDriver::SettingCmd)},
                 {"prefs", bind(&AutomationDriver::Prefs)},
                 {"saves", bind(&AutomationDriver::Saves)},
                 {"crash_after_saves", bind(&AutomationDriver::CrashAfterSaves)},
                 {"clock", bind(&AutomationDriver::ClockCmd)},
                 {"ad", bind(&AutomationDriver::Ad)},
                 {"log", bind(&AutomationDriver::LogCmd)},
                 {"sounds", bind(&AutomationDriver::Sounds)},
                 {"screenshot", bind(&AutomationDriver::Screenshot)},
                 {"luma", bind(&AutomationDriver::Luma)},
                 {"texts", bind(&AutomationDriver::Texts)},
                 {"memory", bind(&AutomationDriver::Memory)},
                 {"drawing", bind(&AutomationDriver::Drawing)},
                 {"quit", bind(&AutomationDriver::Quit)}};
}

// A line is read whole before any command sees it: nesting too deep for the commands (and the
// replies that quote them) is refused here, as are repeated keys.
std::string AutomationDriver::Handle(const std::string& line) {
    Json reply;
    Json c;
    // A new reader for each line, so that an error left by the line before cannot turn up in this
    // reply.
    reader_ = JsonReader();
    std::string cmd;
    // Three ways out before a command runs: bad JSON or something other than an object, both
    // worded by the reader, and a missing or wrong "cmd". In the last case GetString has already
    // written the reply, hence the empty branch.
    if (!reader_.Parse(line, c) || !reader_.IsObject(c, "$")) {
        reply = Fail(reader_.error());
    } else if (!GetString(c, "cmd", &cmd, &reply)) {
    } else {
        auto it = commands_.find(cmd);
        // Taken before the command runs, so that MarkUnsaved can tell whether this very command
        // saved or tried to. The 0 for a missing hook is never compared, as MarkUnsaved returns
        // first without one.
        const int64_t before = hooks_.saveEvents ? hooks_.saveEvents() : 0;
        reply = it == commands_.end() ? Fail("unknown command \"" + Echo(cmd) + "\"") : it->second(c);
        MarkUnsaved(before, reply);
    }
    // No indent keeps the reply on one line, as line breaks inside strings are escaped. Bytes that
    // are not valid UTF-8 are replaced; with the default handler dump would throw on them.
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Field readers that name what was wrong, where, instead of throwing.
bool AutomationDriver::GetString(const Json& c, const char* field, std::string* out, Json* failure) {
    if (reader_.String(c, "$", field, 0, JsonReader::kUnbounded, *out)) return true;
    *failure = Fail(reader_.error());
    return false;
}

// No range is set here beyond the infinities, so a caller that needs limits or a whole number must
// test for them before it casts.
bool AutomationDriver::GetNumber(const Json& c, const char* field, double* out, Json* failure) {
    if (reader_.Number(c, "$", field, -HUGE_VAL, HUGE_VAL, *out)) return true;
    *failure = Fail(reader_.error());
    return false;
}

// A command that changed the profile, or saw a save fail, while nothing can be saved fails:
// the game moved on, but what it shows will not be there at the next start.
void AutomationDriver::MarkUnsaved(int64_t before, Json& reply) const {
    // An unchanged count ends it here: with 7 before and 7 after, the command touched no save and
    // its reply stands, even if an earlier command's save failed.
    if (!hooks_.saveEvents || !hooks_.saveProblem || hooks_.saveEvents() == before) return;
    const std::string problem = hooks_.saveProblem();
    if (problem.empty() || !reply.is_object()) return;
    // Only "ok" and "error" are overwritten. The other fields stay, so the caller still sees what
    // the command did.
    reply["ok"] = false;
    reply["error"] = "progress cannot be saved: " + problem;
}

// ---------------------------------------------------------------- frames and scene

void AutomationDriver::StepFrames(int64_t n) {
    // Both quit tests come before every frame, so a quit in the third of 100 frames leaves 97
    // unrun, and once quit_ is set later commands step nothing. The reply's "frame" tells how far
    // it got. The stepFrame hook is called without a test and must be set.
    for (int64_t i = 0; i < n && !quit_ && !Application::QuitRequested(); ++i) hooks_.stepFrame();
}

// The common start of many replies. It reads the frame number and scene at the moment of the call,
// so commands call it after their frames have run.
Json AutomationDriver::FrameInfo() const {
    return Json{{"ok", true}, {"frame", Time::frameCount}, {"scene", Engine::Get().scenes().current()}};
}

Json AutomationDriver::Step(const Json& c) {
    double frames = 1;
    Json failure;
    if (c.contains("frames") && !GetNumber(c, "frames", &frames, &failure)) return failure;
    // The range is tested first because casting a double too big for int64_t is undefined. The
    // round trip then refuses fractions: 2.5 becomes 2, which differs. 0 is allowed and only
    // reports.
    if (frames < 0 || frames > 10'000'000 || frames != double(int64_t(frames)))
        return Fail("\"frames\" must be a whole number from 0 to 10000000");
    StepFrames(int64_t(frames));
    return FrameInfo();
}

Json AutomationDriver::Scene(const Json&) {
    Json r = FrameInfo();
    r["timeScale"] = Time::timeScale;
    return r;
}

// ---------------------------------------------------------------- objects

Object* AutomationDriver::Resolve(const Json& c, bool preferShown, Json* failure) {
    // Finds the one object a name means. With no match or several it returns null and leaves the
    // reply in *failure, so a caller must look at the pointer first.
    std::string name;
    if (!GetString(c, "name", &name, failure)) return nullptr;
    auto all = ObjectLocator::All(name);
    if (all.size() == 1) return all[0];
    // No match is an answer and not an error, so "ok" stays true. Click relies on this to tell a
    // missing object from a bad or ambiguous name.
    if (all.empty()) {
        *failure = Json{{"ok", true}, {"found", false}};
        return nullptr;
    }
    if (preferShown) {  // a click means the one the player can see
        std::vector<Object*> shown;
        for (Object* o : all)
            if (o->activeInHierarchy()) shown.push_back(o);
        // Of two objects with one name, one of them hidden, the shown one is taken. With both
        // shown or both hidden the name stays ambiguous and falls through to the error.
        if (shown.size() == 1) return shown[0];
    }
    std::string list;
    // The message is cut short but the list is not: for 25 matches the text names 20 and ends in
    // ", ...", while "candidates" holds all 25 paths.
    for (size_t i = 0; i < all.size() && i < 20; ++i) list += (i ? ", " : "") + all[i]->Path();
    if (all.size() > 20) list += ", ...";
    *failure = Fail(std::to_string(all.size()) + " objects match \"" + Echo(name) + "\": " + list);
    (*failure)["candidates"] = Json::array();
    for (Object* o : all) (*failure)["candidates"].push_back(o->Path());
    return nullptr;
}

Json AutomationDriver::Describe(const Object& o) const {
    Vector3 w = o.position();
    // Whatever the object lacks stays null in the reply, so the caller finds the same fields for
    // each object. The blocks below run in a set order and a later one overwrites an earlier: an
    // object with a Label and an Image reports the label's text with the image's colour.
    Json screen = nullptr;
    if (auto r = ObjectLocator::ScreenRect(&o)) screen = Json::array({r->x, r->y, r->w, r->h});
    Json text = nullptr, fill = nullptr, sprite = nullptr, color = nullptr;
    // The image wins over the label for colour, as it is what the object shows most.
    if (auto* l = o.GetComponent<Label>()) {
        text = l->text;
        color = ColorJson(l->color);
    }
    if (auto* t = o.GetComponent<WorldText>()) {
        text = t->text;
        color = ColorJson(t->color);
    }
    if (auto* s = o.GetComponent<SpriteRenderer>()) {
        sprite = s->sprite;
        color = ColorJson(s->color);
    }
    if (auto* i = o.GetComponent<Image>()) {
        fill = i->fillAmount;
        sprite = i->sprite;
        color = ColorJson(i->color);
    }
    return Json{{"ok", true},
                {"found", true},
                {"path", o.Path()},
                {"active", o.activeInHierarchy()},
                {"activeSelf", o.activeSelf()},
                {"world", Json::array({w.x, w.y, w.z})},
                {"rotation", o.rotation()},
                {"screen", screen},
                {"text", text},
                {"fill", fill},
                {"sprite", sprite},
                {"color", color},
                {"tag", o.tag}};
}

Json AutomationDriver::Find(const Json& c) {
    Json failure;
    // Hidden objects count here, so a name shared by a shown and a hidden object is reported as
    // ambiguous, where a click would settle on the shown one.
    Object* o = Resolve(c, false, &failure);
    return o ? Describe(*o) : failure;
}

Json AutomationDriver::Tree(const Json&) {
    Json objects = Json::array();
    for (const auto& o : Engine::Get().objects())
        if (!o->parent()) CollectTree(o.get(), objects);
    Json r = FrameInfo();
    r["objects"] = std::move(objects);
    return r;
}

Json AutomationDriver::Click(const Json& c) {
    Json failure;
    Object* o = Resolve(c, true, &failure);
    if (!o) {
        // Resolve calls a missing object a success with "found" false; for a click it has to be a
        // failure. Reading "name" as a string cannot throw here, since Resolve has already read it
        // as one.
        if (failure.value("ok", false)) return Fail("no object named \"" + Echo(c.value("name", std::string())) + "\"");
        return failure;
    }
    // A single match is returned by Resolve even when hidden, so it has to be caught here.
    if (!o->activeInHierarchy()) return Fail("\"" + o->Path() + "\" is hidden");
    auto rect = ObjectLocator::ScreenRect(o);
    if (!rect) return Fail("\"" + o->Path() + "\" has no place on the screen");
    Vector2 at = rect->Center();
    // Read before the press: its operation may destroy the very object (an ad's close button).
    Object* hit = Engine::Get().events().Pick(at);
    // Only the path is kept, as text. Neither the hit object nor the one asked for is touched
    // again once frames are stepped, since either may be gone by then.
    const Json hitPath = hit ? Json(hit->Path()) : Json(nullptr);
    Input::QueuePointer(PointerAction::Down, at);
    // Press and release get a frame each, so the game sees the pointer down before it sees it up.
    StepFrames(1);
    Input::QueuePointer(PointerAction::Up, at);
    StepFrames(1);
    Json r = FrameInfo();
    r["at"] = Json::array({at.x, at.y});
    // This may be another object than the one named, say a panel lying over it, or null. The click
    // still answers ok, so the caller has to compare.
    r["hit"] = hitPath;
    return r;
}

// ---------------------------------------------------------------- input

// A pointer event for the mouse (id 0, the default) or a finger (id 1 and up). It steps one frame
// unless "frames" says otherwise; 0 queues it with the next command's frame, so two fingers can
// act in the same frame.
Json AutomationDriver::Pointer(const Json& c) {
    std::string action;
    double x = 0, y = 0, id = kMousePointer, frames = 1;
    Json failure;
    if (!GetString(c, "action", &action, &failure) || !GetNumber(c, "x", &x, &failure) ||
        !GetNumber(c, "y", &y, &failure))
        return failure;
    if (c.contains("id") && !GetNumber(c, "id", &id, &failure)) return failure;
    // The range comes before the cast to int, and the cast back refuses fractions such as 1.5.
    if (id < 0 || id > 63 || id != double(int(id))) return Fail("\"id\" must be a pointer number from 0 to 63");
    if (c.contains("frames") && !GetNumber(c, "frames", &frames, &failure)) return failure;
    if (frames < 0 || frames > 600 || frames != double(int(frames)))
        return Fail("\"frames\" must be a whole number from 0 to 600");
    if (!std::isfinite(x) || !std::isfinite(y)) return Fail("\"x\" and \"y\" must be finite");
    static const std::map<std::string, PointerAction> actions{
        {"down", PointerAction::Down}, {"move", PointerAction::Move}, {"up", PointerAction::Up}};
    auto it = actions.find(action);
    if (it == actions.end()) return Fail("\"action\" must be down, move or up");
    Input::QueuePointer(it->second, {float(x), float(y)}, int(id));
    StepFrames(int64_t(frames));
    Json r = FrameInfo();
    // Read after the frames have run. With "frames" 0 the event is still waiting, so this shows
    // the hold as it was before it.
    Object* held = Engine::Get().events().pressed(int(id));
    r["holds"] = held ? Json(held->Path()) : Json(nullptr);
    return r;
}

Json AutomationDriver::Key(const Json& c) {
    std::string name, action;
    Json failure;
    if (!GetString(c, "key", &name, &failure) || !GetString(c, "action", &action, &failure)) return failure;
    auto key = KeyNamed(name);
    if (!key) return Fail("unknown key \"" + Echo(name) + "\"");
    if (action != "down" && action != "up" && action != "tap") return Fail("\"action\" must be down, up or tap");
    // A "tap" passes both this test and the next one: down, a frame, up, a frame. "down" and "up"
    // pass one each and step a single frame, so a key sent "down" stays down until an "up" is sent
    // for it.
    if (action != "up") {
        Input::QueueKey(*key, true);
        StepFrames(1);
    }
    if (action != "down") {
        Input::QueueKey(*key, false);
        StepFrames(1);
    }
    return FrameInfo();
}

// A game controller of SDL's own making, plugged in and out and pressed: each change travels
// SDL's events as a real pad's would, then one frame is stepped (with "frames" as for pointer).
Json AutomationDriver::Gamepad(const Json& c) {
    std::string action, error;
    double frames = 1;
    Json failure;
    if (!GetString(c, "action", &action, &failure)) return failure;
    if (c.contains("frames") && !GetNumber(c, "frames", &frames, &failure)) return failure;
    if (frames < 0 || frames > 600 || frames != double(int(frames)))
        return Fail("\"frames\" must be a whole number from 0 to 600");
    bool done = false;
    if (action == "connect") {
        if (!VirtualGamepad::Connect(&error)) return Fail(error);
        done = true;
    } else if (action == "disconnect") {
        done = VirtualGamepad::Disconnect();
        if (!done) return Fail("no game controller is plugged in");
    } else if (action == "down" || action == "up") {
        std::string name;
        if (!GetString(c, "button", &name, &failure)) return failure;
        auto button = PadButtonNamed(name);
        if (!button) return Fail("unknown game controller button \"" + name + "\"");
        done = VirtualGamepad::SetButton(*button, action == "down");
    } else if (action == "stick") {
        double x = 0, y = 0;
        if (!GetNumber(c, "x", &x, &failure) || !GetNumber(c, "y", &y, &failure)) return failure;
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1 || std::fabs(y) > 1)
            return Fail("\"x\" and \"y\" must be from -1 to 1");
        // Only the left stick can be moved. Each call sets both axes, so 0, 0 lets it go; if the
        // first axis is refused the second is not tried.
        done = VirtualGamepad::SetAxis(PadAxis::LeftX, float(x)) && VirtualGamepad::SetAxis(PadAxis::LeftY, float(y));
    } else {
        return Fail("\"action\" must be connect, disconnect, down, up or stick");
    }
    // Catches down, up and stick when the virtual controller did not take the change; connect and
    // disconnect have given their own errors by now.
    if (!done) return Fail("no game controller is plugged in");
    // Pumped before the frames, so the first one stepped can already see the change, and pumped
    // also when "frames" is 0.
    SdlControllers::PumpOnly();
    StepFrames(int64_t(frames));
    Json r = FrameInfo();
    r["pads"] = Input::PadsConnected();
    return r;
}

// Where the keys' and controllers' focus stands: the control, whether its ring shows, and the
// ring's outer rectangle.
Json AutomationDriver::Focus(const Json&) {
    MenuFocus* focus = nullptr;
    // The assignment inside the test is meant: the first object still present that has the
    // component ends the search, and if none has it focus is left null.
    for (Object* o : Engine::Get().FindAll("MenuFocus"))
        if (!o->removed() && (focus = o->GetComponent<MenuFocus>())) break;
    if (!focus) return Fail("this scene has no menu focus");
    Json r = FrameInfo();
    Object* on = focus->focused();
    r["path"] = on ? Json(on->Path()) : Json(nullptr);
    r["shown"] = focus->ringShown();
    Json ring = nullptr;
    if (focus->ringShown() && focus->ring() && !focus->ring()->children().empty()) {
        const Rect edge = RectTransform::ScreenRectOf(focus->ring()->children()[0]);  // the outer edge's top bar
        const Rect side = RectTransform::ScreenRectOf(focus->ring()->children()[2]);  // and its left bar
        // The outer rectangle is put together from two bars: corner and width from the top one,
        // height from the left one.
        ring = Json::array({edge.x, edge.y, edge.w, side.h});
    }
    r["ring"] = ring;
    Json reachable = Json::array();
    for (Object* o : MenuFocus::Reachable(Engine::Get())) reachable.push_back(o->Path());
    r["reachable"] = std::move(reachable);
    return r;
}

// ---------------------------------------------------------------- screen and layout

Json AutomationDriver::ScreenCmd(const Json&) {
    // Also the base of the replies to window, buttons and texts, which add their own fields; they
    // pass an empty object because the argument is not read.
    const Insets in = Screen::safeInsets();
    const Rect safe = Screen::SafeArea();
    Json pointers = Json::array();
    for (const auto& p : Input::pointers())
        pointers.push_back(Json{{"id", p.id}, {"x", p.position.x}, {"y", p.position.y}, {"held", p.held}});
    Json r = FrameInfo();
    r["width"] = Screen::width;
    r["height"] = Screen::height;
    r["portrait"] = Screen::portrait();
    // Mind the order: insets go left, right, top, bottom, while the safe area is a corner followed
    // by width and height.
    r["insets"] = Json::array({in.left, in.right, in.top, in.bottom});
    r["safe"] = Json::array({safe.x, safe.y, safe.w, safe.h});
    r["pointers"] = std::move(pointers);
    r["primary"] = Input::primaryPointer();
    r["pads"] = Input::PadsConnected();
    return r;
}


// Every shown button with its rectangle, off the screen too; "covered" says a panel or shade
// above it takes the presses aimed at its centre.
Json AutomationDriver::Buttons(const Json&) {
    Json list = Json::array();
    const auto order = Engine::Get().events().UiDrawOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        Object* o = order[i];
        auto* b = o->GetComponent<Button>();
        // A button without a RectTransform has no rectangle to report and is left out. One that is
        // not interactable stays in the list and is marked as such.
        if (!b || o->removed() || !o->GetComponent<RectTransform>()) continue;
        const Rect at = RectTransform::ScreenRectOf(o);
        list.push_back(Json{{"path", o->Path()},
                            {"rect", Json::array({at.x, at.y, at.w, at.h})},
                            {"interactable", b->interactable},
                            {"covered", EventSystem::Covered(order, i, at.Center())}});
    }
    Json r = ScreenCmd(Json::object());
    r["buttons"] = std::move(list);
    return r;
}

Json AutomationDriver::Window(const Json& c) {
    double w = 0, h = 0;
    Json failure;
    if (!GetNumber(c, "width", &w, &failure) || !GetNumber(c, "height", &h, &failure)) return failure;
    // The limits are tested before the casts to int, and fractions are refused: 800.5 becomes 800,
    // which differs.
    if (w < 90 || h < 90 || w > 16384 || h > 16384 || w != double(int(w)) || h != double(int(h)))
        return Fail("\"width\" and \"height\" must be whole numbers of pixels from 90 to 16384");
    if (!hooks_.resize) return Fail("this game cannot resize its window");
    hooks_.resize(int(w), int(h));
    // The game gets one frame at the new size before the screen is described.
    StepFrames(1);
    return ScreenCmd(Json::object());
}

// ---------------------------------------------------------------- profile and clock

Json AutomationDriver::PrefGet(const Json& c) {
    std::string key;
    Json failure;
    if (!GetString(c, "key", &key, &failure)) return failure;
    if (!GameManager::HasProfile()) return Fail("no profile is open");
    const Profile& p = GameManager::profile();
    // Both readings are given whatever the key holds, and also for a key that is missing, so
    // "exists" has to be read first.
    return Json{{"ok", true}, {"exists", p.HasRaw(key)}, {"int", p.RawInt(key)}, {"float", p.RawFloat(key)}};
}

// Every key of the profile with its value: {"keys": {"Coin": 200, "ValueMusic": 1.0, ...}}.
Json AutomationDriver::Prefs(const Json&) {
    if (!GameManager::HasProfile()) return Fail("no profile is open");
    Json keys = Json::object();
    for (const auto& [key, value] : GameManager::profile().AllValues()) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            keys[key] = *i;
        else
            keys[key] = double(std::get<float>(value));
    }
    return Json{{"ok", true}, {"keys", keys}};
}

Json AutomationDriver::PrefSet(const Json& c) {
    std::string key;
    Json failure;
    if (!GetString(c, "key", &key, &failure)) return failure;
    if (!GameManager::HasProfile()) return Fail("no profile is open");
    Profile& profile = GameManager::profile();
    // When both are sent, "int" wins and "float" is not looked at.
    if (auto it = c.find("int"); it != c.end()) {
        // An unsigned JSON number past INT64_MAX would wrap when read as int64: test it apart.
        const bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t(INT32_MAX)
                          : it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX;
        // The JSON library keeps 200 as unsigned and -5 as signed, so each takes its own side of
        // the test, and 2.0 fits neither. Read as int64, 18446744073709551615 would be -1 and
        // pass.
        if (!fits) return Fail("\"int\" must be a whole number from -2147483648 to 2147483647, found " + JsonReader::Quote(*it));
        profile.SetRawInt(key, int32_t(it->get<int64_t>()));
    } else if (auto f = c.find("float"); f != c.end()) {
        if (!f->is_number()) return Fail("\"float\" must be a number");
        const float value = f->get<float>();
        // Tested after narrowing: 1e39 is finite as a double but infinite as a float, and is
        // refused. A whole number such as 1 is accepted and stored as a float.
        if (!std::isfinite(value)) return Fail("\"float\" must be a finite 32-bit number, found " + JsonReader::Quote(*f));
        profile.SetRawFloat(key, value);
    } else {
        return Fail("pref_set needs \"int\" or \"float\"");
    }
    return Ok();
}

// A setting changed as the settings panel changes it: written, and applied from the next frame.
// Without "value" it only reads.
Json AutomationDriver::SettingCmd(const Json& c) {
    std::string key;
    Json failure;
    if (!GetString(c, "key", &key, &failure)) return failure;
    if (!hooks_.settings) return Fail("this game has no settings");
    // This must stay ahead of the read at the end, which dereferences what Named returns for the
    // key.
    if (!Settings::IsSetting(key)) return Fail("\"" + key + "\" is no setting");
    if (auto it = c.find("value"); it != c.end()) {
        if (!it->is_number_integer() && !it->is_boolean()) return Fail("\"value\" must be a whole number or true or false");
        // True and false are stored as 1 and 0.
        const int64_t v = it->is_boolean() ? int64_t(it->get<bool>()) : it->get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return Fail("\"value\" is out of range");
        hooks_.settings->Set(key, int32_t(v));
    }
    Json r = Ok();
    // Read back from the profile and not echoed from the command, so a change and a plain read
    // answer alike.
    r["value"] = GameManager::profile().SettingValue(*Settings::Named(key));
    return r;
}

Json AutomationDriver::Saves(const Json&) {
    if (!hooks_.commits) return Fail("no profile file is open");
    return Json{{"ok", true}, {"saves", hooks_.commits()}};
}

// The crash tests' kill at a chosen write: the game dies right after that commit, mid-frame.
Json AutomationDriver::CrashAfterSaves(const Json& c) {
    double count = 0;
    Json failure;
    if (!GetNumber(c, "count", &count, &failure)) return failure;
    if (count < 1 || count > 1e6 || count != double(int(count))) return Fail("\"count\" must be a whole number from 1 to 1000000");
    if (!hooks_.crashAfterCommits) return Fail("no profile file is open");
    hooks_.crashAfterCommits(int(count));
    return Ok();
}

Json AutomationDriver::ClockCmd(const Json& c) {
    Json failure;
    // The first field found decides: "set", then "advance", then "get", whose value is not read.
    // Each of them answers with the time as it then stands.
    if (c.contains("set")) {
        std::string at;
        if (!GetString(c, "set", &at, &failure)) return failure;
        auto when = DateTime::ParseIso(at);
        if (!when) return Fail("\"set\" must be a date and time as YYYY-MM-DDTHH:MM:SS");
        Clock::Set(*when);
    } else if (c.contains("advance")) {
        double seconds = 0;
        if (!GetNumber(c, "advance", &seconds, &failure)) return failure;
        // Advancing goes forward only, by at most 1000000000 seconds, nearly 32 years a command.
        if (seconds < 0 || seconds > 1e9) return Fail("\"advance\" must be 0 to 1000000000 seconds");
        Clock::Advance(seconds);
    } else if (!c.contains("get")) {
        return Fail("clock needs \"set\" or \"advance\"");
    }
    return Json{{"ok", true}, {"now", Clock::Now().ToIso()}};
}

// ---------------------------------------------------------------- ads

Json AutomationDriver::Ad(const Json& c) {
    std::string action, error;
    Json failure;
    if (!GetString(c, "action", &action, &failure)) return failure;
    if (action == "state") {
        auto state = AdsBridge::State(&error);
        if (!state) return Fail(error);
        Json r = Ok();
        // Null when no advert is showing; "held" works the same way.
        r["showing"] = state->showing ? Json(*state->showing) : Json(nullptr);
        r["held"] = state->held ? Json(*state->held) : Json(nullptr);
        r["loaded"] = state->loaded;
        return r;
    }
    if (action == "close") {
        if (!AdsBridge::CloseShown(&error)) return Fail(error);
        return Ok();
    }
    return Fail("\"action\" must be state or close");
}

// ---------------------------------------------------------------- log and sounds

Json AutomationDriver::LogCmd(const Json&) {
    Json lines = Json::array();
    for (const auto& l : Log::Drain())
        lines.push_back(Json{{"level", l.level == LogLevel::Error ? "error" : "info"}, {"text", l.text}});
    Json r = Ok();
    r["lines"] = std::move(lines);
    return r;
}

Json AutomationDriver::Memory(const Json&) {
    if (!hooks_.memory) return Fail("this game does not count its memory");
    Json r = Ok();
    // The hook's fields are merged over the reply, so one named "ok" would replace the one set
    // here. The hook must return an object, as update throws on anything else.
    r.update(hooks_.memory());
    return r;
}

Json AutomationDriver::Drawing(const Json&) {
    if (!hooks_.drawing) return Fail("this game does not count its frames drawn");
    Json r = Ok();
    r.update(hooks_.drawing());
    return r;
}

Json AutomationDriver::Sounds(const Json&) {
    Json sounds = Json::array();
    for (const auto& p : hooks_.drainSounds()) {
        // The clip is remembered between commands because a looping sound is reported when it
        // starts, not while it plays on: a later call with nothing new still names it. If several
        // loops arrive together, the last one stands.
        if (p.loop)
            music_ = p.clip;  // a looping source is the music track
        else
            sounds.push_back(p.clip);
    }
    Json r = Ok();
    r["sounds"] = std::move(sounds);
    r["music"] = music_ ? Json(*music_) : Json(nullptr);
    r["muted"] = Engine::Get().audio().muted();
    return r;
}

// ---------------------------------------------------------------- screenshot and quit

Json AutomationDriver::Screenshot(const Json& c) {
    std::string file, error;
    Json failure;
    if (!GetString(c, "file", &file, &failure)) return failure;
    if (!hooks_.screenshot(file, &error)) return Fail(Echo(error));
    // The size is the screen's at this moment and is not read from the file written.
    return Json{{"ok", true}, {"file", file}, {"width", Screen::width}, {"height", Screen::height}};
}

// The frame as drawn now, as the flash measure reads it: {"cols", "rows", "luma": [...]}, the
// cells row by row, each to a thousandth.
Json AutomationDriver::Luma(const Json& c) {
    double cols = 64, rows = 36;
    Json failure;
    if (c.contains("cols") && !GetNumber(c, "cols", &cols, &failure)) return failure;
    if (c.contains("rows") && !GetNumber(c, "rows", &rows, &failure)) return failure;
    // Up to 512 each way, so at most 262144 cells; the default grid of 64 by 36 has 2304.
    if (cols < 1 || rows < 1 || cols > 512 || rows > 512 || cols != double(int(cols)) || rows != double(int(rows)))
        return Fail("\"cols\" and \"rows\" must be whole numbers from 1 to 512");
    if (!hooks_.luma) return Fail("this game cannot read its frames");
    std::vector<float> cells;
    std::string error;
    if (!hooks_.luma(int(cols), int(rows), &cells, &error)) return Fail(error);
    Json values = Json::array();
    // 0.12345 becomes 123.45, then 123, then 0.123. Working in double keeps the reply short: the
    // float nearest 0.123 would print as 0.12300000339746475.
    for (float v : cells) values.push_back(std::round(double(v) * 1000) / 1000);
    Json r = FrameInfo();
    r["cols"] = int(cols);
    r["rows"] = int(rows);
    r["luma"] = std::move(values);
    return r;
}

// Every label the frame draws now, as drawn: its rectangle, its text's box, its size as asked
// and as drawn, and whether a panel's shade or card over it takes the presses at its centre.
Json AutomationDriver::Texts(const Json&) {
    if (!hooks_.texts) return Fail("this game cannot measure its texts");
    std::vector<DrawnText> drawn;
    std::string error;
    if (!hooks_.texts(&drawn, &error)) return Fail(error);
    const auto order = Engine::Get().events().UiDrawOrder();
    auto rect = [](const Rect& r) { return Json::array({r.x, r.y, r.w, r.h}); };
    Json list = Json::array();
    for (const DrawnText& t : drawn) {
        const auto at = std::find(order.begin(), order.end(), t.object);
        // A text whose object is not in the interface's drawing order has no place to compare, so
        // it counts as not covered.
        const bool covered = at != order.end() && EventSystem::Covered(order, size_t(at - order.begin()), t.box.Center());
        auto* label = t.object->GetComponent<Label>();
        // What holds the text: the nearest picture around it (a button, a pill, a card), not a
        // shade or a backdrop over the whole screen.
        Json container = nullptr;
        // Climbs from the parent and stops at the first picture that fits; an image on the text's
        // own object is not considered. Pictures that are skipped do not end the climb, and if
        // none fits "container" stays null.
        for (const Object* o = t.object->parent(); o && container.is_null(); o = o->parent()) {
            auto* image = o->GetComponent<Image>();
            auto* rt = o->GetComponent<RectTransform>();
            if (!image || !rt || image->screenShade || rt->coverScreen || image->cover) continue;
            container = rect(RectTransform::ScreenRectOf(o));
        }
        list.push_back(Json{{"path", t.object->Path()},
                            {"container", container},
                            {"text", label ? label->text : ""},
                            {"rect", rect(t.rect)},
                            {"box", rect(t.box)},
                            {"asked", t.asked},
                            {"drawn", t.drawn},
                            {"covered", covered}});
    }
    Json r = ScreenCmd(Json::object());
    r["texts"] = std::move(list);
    return r;
}

Json AutomationDriver::Quit(const Json&) {
    // Only sets the flag, so this command still gets its reply. From here on StepFrames runs no
    // more frames.
    quit_ = true;
    return Ok();
}
