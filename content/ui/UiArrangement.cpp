/*
 * Fits a built interface to the window's shape from a JSON list of arrangements. Load and Parse
 * turn the text into a Layout, dropping bad entries with a warning, and Configure stores it with
 * the scaler. The first Arrange after that finds the widgets and remembers their built values;
 * each Arrange then picks an arrangement by aspect ratio, sets the canvas scale, puts the built
 * values back and applies the chosen placements. OnUpdate calls Arrange again when the window size
 * differs from the stored one. The scheme rests on the built values being read before a placement
 * is applied.
 */
#include "content/ui/UiArrangement.h"

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Folders.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"

namespace Content {

namespace {

using Json = nlohmann::json;

// Accepts only an array of exactly two numbers, so [1, 2] passes while [1] and [1, "2"] do not.
std::optional<glm::vec2> Vec2(const Json& v)
{
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    return glm::vec2{v[0].get<float>(), v[1].get<float>()};
}

// One widget's entry; false when a field has the wrong type.
bool ReadPlacement(const Json& entry, UiArrangement::Placement& out)
{
    if (!entry.is_object()) return false;
    for (const auto& [key, value] : entry.items()) {
        if (key == "x" || key == "y" || key == "scale") {
            if (!value.is_number()) return false;
            (key == "x" ? out.x : key == "y" ? out.y : out.scale) = value.get<float>();
            continue;
        }
        const std::optional<glm::vec2> v = Vec2(value);
        if (!v) return false;
        // The JSON object hands out its keys in sorted order, "anchor" before "anchorMax" and
        // "anchorMin", so an entry with both gets the common anchor first and the specific one on
        // top, whatever their order in the text.
        if (key == "anchor")
            out.anchorMin = out.anchorMax = v;
        else if (key == "anchorMin")
            out.anchorMin = v;
        else if (key == "anchorMax")
            out.anchorMax = v;
        else if (key == "pivot")
            out.pivot = v;
        else if (key == "size")
            out.size = v;
        else if (key == "position")
            out.position = v;
        else
            return false;
    }
    return true;
}

// A false result rejects the whole arrangement and may leave `out` half filled, so the caller must
// drop it. A malformed widget costs only itself.
bool ReadArrangement(const Json& section, const std::string& source, UiArrangement::Arrangement& out)
{
    const auto name = section.find("name");
    const auto from = section.find("from");
    const auto widgets = section.find("widgets");
    if (name == section.end() || !name->is_string() || from == section.end() || !from->is_number() ||
        widgets == section.end() || !widgets->is_object())
        return false;
    out.name = name->get<std::string>();
    out.from = from->get<float>();
    if (const auto reference = section.find("reference"); reference != section.end()) {
        const std::optional<glm::vec2> v = Vec2(*reference);
        // Both sides must be above zero because ScaleCanvas divides one by the other.
        if (!v || v->x <= 0.0f || v->y <= 0.0f) return false;
        out.reference = v;
    }
    for (const auto& [path, entry] : widgets->items()) {
        UiArrangement::Widget widget{path, {}};
        if (ReadPlacement(entry, widget.placement))
            out.widgets.push_back(std::move(widget));
        else
            Engine::Log::Warning(source + ": the " + out.name + " placement of \"" + path +
                                 "\" is malformed and skipped");
    }
    return true;
}

// Walks down one name at a time: "Top/Coins" looks for "Top" under the root, then for "Coins"
// under that. The first name not found ends the walk with null. A trailing slash is not ignored;
// it asks for a child with an empty name.
Engine::SceneObject* FindPath(Engine::SceneObject& root, const std::string& path)
{
    Engine::SceneObject* at = &root;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        const std::size_t end = path.find('/', start);
        const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        at = at->FindChild(name);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return at;
}

// The widget's present values of the fields `wanted` names.
UiArrangement::Placement Snapshot(const Engine::UI::RectTransform& rect, const UiArrangement::Placement& wanted)
{
    UiArrangement::Placement p;
    if (wanted.anchorMin) p.anchorMin = rect.AnchorMin();
    if (wanted.anchorMax) p.anchorMax = rect.AnchorMax();
    if (wanted.pivot) p.pivot = rect.Pivot();
    if (wanted.size) p.size = rect.SizeDelta();
    // A position is kept as separate x and y, so a widget of which only x is ever moved has only x
    // put back and its y is left alone.
    if (wanted.position || wanted.x) p.x = rect.AnchoredPosition().x;
    if (wanted.position || wanted.y) p.y = rect.AnchoredPosition().y;
    if (wanted.scale) p.scale = rect.Object().GetTransform().LocalScale().x;
    return p;
}

// Adds to `into` the fields `more` sets (their values do not matter: Snapshot reads them anew).
void MarkWanted(UiArrangement::Placement& into, const UiArrangement::Placement& more)
{
    if (more.anchorMin && !into.anchorMin) into.anchorMin = more.anchorMin;
    if (more.anchorMax && !into.anchorMax) into.anchorMax = more.anchorMax;
    if (more.pivot && !into.pivot) into.pivot = more.pivot;
    if (more.size && !into.size) into.size = more.size;
    // A full position marks both axes, and `into.position` itself stays empty. The zero and the
    // one are mere placeholders that make the fields non-empty.
    if (more.position || more.x) into.x = into.x.value_or(0.0f);
    if (more.position || more.y) into.y = into.y.value_or(0.0f);
    if (more.scale) into.scale = into.scale.value_or(1.0f);
}

} // namespace

UiArrangement::Layout UiArrangement::Load(const std::filesystem::path& contentFolder)
{
    const std::filesystem::path file = contentFolder / kFileName;
    const auto text = Engine::Folders::ReadFile(file);
    if (!text) {
        Engine::Log::Error("UI layout " + file.string() + " is missing; every window shape gets the built layout");
        return {};
    }
    return Parse(*text, file.string());
}

UiArrangement::Layout UiArrangement::Parse(const std::string& text, const std::string& source)
{
    Layout layout;
    // With exceptions turned off, broken JSON comes back as a discarded value, which the check
    // below turns into an empty layout.
    const Json document = Json::parse(text, nullptr, false);
    const auto list = document.is_object() ? document.find("arrangements") : document.end();
    if (document.is_discarded() || !document.is_object() || list == document.end() || !list->is_array()) {
        Engine::Log::Error(source + " has no \"arrangements\" list; every window shape gets the built layout");
        return layout;
    }
    for (const Json& section : *list) {
        Arrangement arrangement;
        if (!section.is_object() || !ReadArrangement(section, source, arrangement)) {
            Engine::Log::Warning(
                source +
                ": an arrangement without a name, a \"from\" ratio or \"widgets\" (or with a bad reference) is skipped");
            continue;
        }
        // Choose takes the last arrangement whose `from` is reached, so the list has to rise. With
        // 1.2 followed by 0.6, a ratio of 1.5 would reach both and get the 0.6 one. Equal values
        // are let through, and then the later one wins.
        if (!layout.arrangements.empty() && arrangement.from < layout.arrangements.back().from) {
            Engine::Log::Warning(source + ": the arrangement \"" + arrangement.name + "\" is out of order and skipped");
            continue;
        }
        layout.arrangements.push_back(std::move(arrangement));
    }
    return layout;
}

// Does not arrange by itself: the size of -1 matches no window, so the next OnUpdate does. Call it
// while the widgets still have their built placements, since clearing `resolved_` makes the next
// Arrange take whatever they hold then as built.
void UiArrangement::Configure(Engine::UI::CanvasScaler& scaler, Layout layout, glm::vec2 portraitReference,
                              float builtMatch)
{
    scaler_ = &scaler;
    layout_ = std::move(layout);
    portraitReference_ = portraitReference;
    builtMatch_ = builtMatch;
    resolved_ = false;
    width_ = height_ = -1;
}

void UiArrangement::OnUpdate()
{
    const Engine::Input& input = GetScene().GetInput();
    if (input.ScreenWidth() != width_ || input.ScreenHeight() != height_) Arrange();
}

// Runs before the first placement is applied. A widget that is not found still gets an entry, with
// a null object, because Arrange pairs targets and widgets by index.
void UiArrangement::ResolveTargets()
{
    resolved_ = true;
    targets_.clear();
    for (const Arrangement& arrangement : layout_.arrangements) {
        std::vector<Target>& targets = targets_.emplace_back();
        for (const Widget& widget : arrangement.widgets) {
            Engine::SceneObject* object = FindPath(Object(), widget.path);
            if (!object)
                Engine::Log::Warning("UI layout: no widget \"" + widget.path + "\" for the " + arrangement.name +
                                     " arrangement");
            // Remember the built values of every field any arrangement sets on this widget, so that
            // another shape gets back what this one moved.
            Placement wanted;
            // If one arrangement sets x on a widget and another sets its size, the targets of both
            // remember x and size.
            for (const Arrangement& other : layout_.arrangements)
                for (const Widget& w : other.widgets)
                    if (w.path == widget.path) MarkWanted(wanted, w.placement);
            targets.push_back(
                {object, object ? Snapshot(Engine::UI::RectTransform::Of(*object), wanted) : Placement{}});
        }
    }
}

const UiArrangement::Arrangement* UiArrangement::Choose(float aspect) const
{
    const Arrangement* chosen = layout_.arrangements.empty() ? nullptr : &layout_.arrangements.front();
    for (const Arrangement& arrangement : layout_.arrangements)
        if (aspect >= arrangement.from) chosen = &arrangement;
    return chosen;
}

void UiArrangement::ScaleCanvas(const Arrangement& chosen, float aspect)
{
    Engine::UI::CanvasScaler* scaler = scaler_.Get();
    if (!scaler) return;
    if (chosen.reference) {
        const glm::vec2 reference = *chosen.reference;
        scaler->SetReferenceResolution(reference);
        // The match is 1 for height and 0 for width. For a 1920 x 1080 reference, a 2400 x 1080
        // window is wider, so height decides and the canvas is 2400 x 1080 units; a 1600 x 1200
        // window matches width and gets 1920 x 1440.
        scaler->SetMatchWidthOrHeight(aspect >= reference.x / reference.y ? 1.0f : 0.0f);
        return;
    }
    // The reference is set again here because an arrangement with its own may have replaced it.
    scaler->SetReferenceResolution(portraitReference_);
    const Code::Game::GameController::UiScaling scaling = Code::Game::GameController::UiScalingFor(aspect);
    scaler->SetMatchWidthOrHeight(scaling.label ? scaling.match : builtMatch_);
}

void UiArrangement::Apply(Engine::UI::RectTransform& rect, const Placement& p)
{
    if (p.anchorMin) rect.SetAnchorMin(*p.anchorMin);
    if (p.anchorMax) rect.SetAnchorMax(*p.anchorMax);
    if (p.pivot) rect.SetPivot(*p.pivot);
    if (p.size) rect.SetSizeDelta(*p.size);
    // The single axes come after the full position and override it: position (10, 20) with y 50
    // ends at (10, 50).
    if (p.position) rect.SetAnchoredPosition(*p.position);
    if (p.x) rect.SetAnchoredX(*p.x);
    if (p.y) rect.SetAnchoredY(*p.y);
    if (p.scale) rect.Object().GetTransform().SetLocalScale({*p.scale, *p.scale, 1.0f});
}

void UiArrangement::Arrange()
{
    const Engine::Input& input = GetScene().GetInput();
    // Stored before the early return below, so an empty layout is not tried again on every frame.
    width_ = input.ScreenWidth();
    height_ = input.ScreenHeight();
    if (!resolved_) ResolveTargets();
    const float aspect = input.AspectRatio();
    const Arrangement* chosen = Choose(aspect);
    if (!chosen) return;
    ScaleCanvas(*chosen, aspect);

    // Every moved widget back to its built placement, then the chosen arrangement on top.
    for (const std::vector<Target>& targets : targets_)
        for (const Target& target : targets)
            if (Engine::SceneObject* object = target.object.Get())
                Apply(Engine::UI::RectTransform::Of(*object), target.built);
    // `chosen` points into `layout_.arrangements`, so its distance from the start is its index,
    // and `targets_` was filled in the same order.
    const std::vector<Target>& targets = targets_[static_cast<std::size_t>(chosen - layout_.arrangements.data())];
    for (std::size_t i = 0; i < chosen->widgets.size(); ++i)
        if (Engine::SceneObject* object = targets[i].object.Get())
            Apply(Engine::UI::RectTransform::Of(*object), chosen->widgets[i].placement);
    // The first arrangement is not logged, as `current_` is still empty; after that a resize is
    // logged only if it changes the arrangement.
    if (!current_.empty() && current_ != chosen->name)
        Engine::Log::Info("UI arranged for " + chosen->name + " (" + std::to_string(width_) + " x " +
                          std::to_string(height_) + ")");
    current_ = chosen->name;
}

void UiArrangement::Describe(nlohmann::json& out) const
{
    out["arrangement"] = current_;
    out["screen"] = {width_, height_};
}

} // namespace Content
