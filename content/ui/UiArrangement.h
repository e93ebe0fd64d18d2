#pragma once
// Arranges the interface for the window's shape, at the first frame and again whenever the window
// changes size. "data/ui/layout.json" lists arrangements by the aspect ratio from which each holds
// (portrait, short portrait, landscape). A portrait one scales the canvas by the portrait table the
// game controller logs at start (a weight per aspect ratio against the portrait reference); one
// with its own reference keeps that whole reference in view (the canvas scales by whichever of
// width and height is shorter), so every screen has at least that many units both ways. Then each
// named widget gets the placement the arrangement gives it, on top of the placement its screen
// built it with; a field an arrangement does not name keeps the built value.
//
// Frame tick: compares the window size with the last one arranged for, nothing more, so it costs
// nothing while the window keeps its size.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class SceneObject;
}
namespace Engine::UI {
class CanvasScaler;
class RectTransform;
} // namespace Engine::UI

namespace Content {

class UiArrangement final : public Engine::Component {
public:
    static constexpr const char* kFileName = "data/ui/layout.json"; // under the content folder

    // What an arrangement sets on one widget; an empty field keeps the widget's built value.
    struct Placement {
        std::optional<glm::vec2> anchorMin, anchorMax, pivot, size, position;
        std::optional<float> x, y, scale;
    };
    struct Widget {
        std::string path; // object names from the canvas down, '/' between them
        Placement placement;
    };
    struct Arrangement {
        std::string name;
        float from = 0.0f; // the aspect ratio (width / height) from which it holds, up to the next one's
        // When set, the canvas keeps this whole reference in view; else it scales by the portrait table.
        std::optional<glm::vec2> reference;
        std::vector<Widget> widgets;
    };
    struct Layout {
        std::vector<Arrangement> arrangements; // by rising `from`; the first holds below every `from`
    };

    static Layout Load(const std::filesystem::path& contentFolder);
    // From the document text; `source` names it in log lines. Bad entries are logged and skipped.
    static Layout Parse(const std::string& text, const std::string& source);

    // `portraitReference` and `builtMatch` are the scaler's values as the scene built it.
    void Configure(Engine::UI::CanvasScaler& scaler, Layout layout, glm::vec2 portraitReference, float builtMatch);

    // The chosen arrangement's name once arranged, empty before.
    const std::string& Current() const { return current_; }
    // Arranges for the window's present size now.
    void Arrange();

    void OnStart() override { Arrange(); }
    void OnUpdate() override;

    std::string_view TypeName() const override { return "UiArrangement"; }
    void Describe(nlohmann::json& out) const override;

private:
    struct Target {
        Engine::Handle<Engine::SceneObject> object;
        Placement built; // the built values of the fields some arrangement sets
    };
    void ResolveTargets();
    const Arrangement* Choose(float aspect) const;
    void ScaleCanvas(const Arrangement& chosen, float aspect);
    static void Apply(Engine::UI::RectTransform& rect, const Placement& placement);

    Engine::Handle<Engine::UI::CanvasScaler> scaler_;
    Layout layout_;
    glm::vec2 portraitReference_{1080.0f, 1920.0f};
    float builtMatch_ = 1.0f;
    std::vector<std::vector<Target>> targets_; // per arrangement, per widget, as in layout_
    bool resolved_ = false;
    int width_ = -1;
    int height_ = -1;
    std::string current_;
};

} // namespace Content
