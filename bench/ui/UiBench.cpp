// UI cost per frame for a screen of about 200 widgets: layout, pointer routing (raycast and
// button states) and building the ImGui draw lists (a headless ImGui context with the real font
// atlas; no GPU).
#include <string>

#include <benchmark/benchmark.h>
#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputRaycaster.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace Engine::UI;

// Builds one large widget tree and times the parts of its frame: layout alone, pointer input
// alone, drawing alone, and a full scene tick. All four benchmarks use the same Bench from Shared,
// so the pointer position and widget states left by one carry over to the next. Drawing goes into
// an ImGui context that has fonts but no renderer, and each drawn frame must be enclosed by
// NewFrame and Render.
constexpr float kFrame = 1.0f / 60.0f;

struct Bench {
    Engine::Scene scene{1};
    // Created from scene, so it must stay declared below it: members are initialised in the order
    // of declaration.
    UiSystem& ui = scene.AddSystem<UiSystem>(scene);
    Engine::SceneObject* canvas = nullptr;
    // Ends at 202: four screens of 20 (screen, panel, title, column and eight buttons with a label
    // each), the carousel, its content, and 40 items of three. The canvas is not counted.
    int widgets = 0;
    ImGuiContext* context = nullptr;

    Bench()
    {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
        // Exactly half the reference resolution below on both axes, so width and height ask for
        // the same scale.
        scene.GetInput().SetScreenSize(540, 960);
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>().SetReferenceResolution({1080, 1920});
        canvas->AddComponent<InputRaycaster>();
        // Four screens of a title, a panel and a column of eight captioned buttons...
        for (int s = 0; s < 4; ++s) {
            auto& screen = Make("Screen" + std::to_string(s), canvas, {1080, 1920}, {0, 0});
            screen.AddComponent<PanelGroup>();
            screen.AddComponent<InputRaycaster>();
            Make("Panel", &screen, {900, 1400}, {0, 0})
                .AddComponent<Image>()
                .SetSprite(Sprite::Rounded(40, {0.1f, 0.2f, 0.4f, 0.9f}));
            auto& title = Make("Title", &screen, {900, 120}, {0, 800}).AddComponent<TextLabel>();
            title.SetText("SCREEN " + std::to_string(s));
            title.SetBold(true);
            auto& column = Make("Column", &screen, {700, 1200}, {0, -50});
            auto& layout = column.AddComponent<VerticalLayoutGroup>();
            layout.SetSpacing(20);
            layout.SetControlChildSize(true, false);
            layout.SetChildForceExpand(true, false);
            for (int b = 0; b < 8; ++b) CaptionedButton(column, "Button" + std::to_string(b), {700, 120});
        }
        // ...and a carousel of forty items with an icon and a price each.
        auto& viewport = Make("Carousel", canvas, {1000, 360}, {0, -700});
        viewport.AddComponent<Image>().SetColor({0, 0, 0, 0.3f});
        auto& view = viewport.AddComponent<ScrollView>();
        auto& content = scene.CreateObject("Content", &viewport);
        // Only 10 wide to begin with, as the row is set to fit its width to the items. Those take
        // 40 * 240 plus 39 gaps of 16, or 10,224, against a viewport of 1000, so most items lie
        // outside it.
        RectTransform::Of(content).Place({0, 0.5f}, {0, 0.5f}, {10, 340}, {0, 0});
        // Content is not created through Make, so it is counted by hand.
        ++widgets;
        auto& row = content.AddComponent<HorizontalLayoutGroup>();
        row.SetSpacing(16);
        row.SetFitContent(true, false);
        for (int i = 0; i < 40; ++i) {
            auto& item = CaptionedButton(content, "Item" + std::to_string(i), {240, 320});
            Make("Icon", &item, {120, 120}, {0, 40}).AddComponent<Image>().SetSprite(Sprite::Icon(SpriteShape::Shirt));
        }
        view.SetContent(content.GetComponent<RectTransform>());

        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Keeps ImGui from reading or writing its settings file, which could change the runs.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(540, 960);
        io.DeltaTime = kFrame;
        UiFonts::InstallIntoImGui();
        unsigned char* pixels = nullptr;
        int w = 0;
        int h = 0;
        // Called for its side effect of building the font atlas, which a renderer would otherwise
        // see to; the pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        // The scene's first frame runs here, so it never falls into a measurement.
        scene.Tick(kFrame);
    }
    ~Bench() { ImGui::DestroyContext(context); }

    Engine::SceneObject& Make(const std::string& name, Engine::SceneObject* parent, glm::vec2 size, glm::vec2 pos)
    {
        auto& o = scene.CreateObject(name, parent);
        RectTransform::Of(o).Place({0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
        ++widgets;
        return o;
    }

    // Adds two widgets, the button and a label of the same size over it, and uses the name as the
    // caption.
    Engine::SceneObject& CaptionedButton(Engine::SceneObject& parent, const std::string& name, glm::vec2 size)
    {
        auto& o = Make(name, &parent, size, {0, 0});
        o.AddComponent<Image>().SetSprite(Sprite::Rounded(30, {1.0f, 0.55f, 0.1f, 1.0f}));
        o.AddComponent<Button>();
        auto& label = Make("Label", &o, size, {0, 0}).AddComponent<TextLabel>();
        label.SetText(name);
        label.SetFontSize(40);
        return o;
    }

    void MovePointer(int frame)
    {
        // Moves one pixel across and seven down per frame and wraps at the screen's edges, so the
        // pointer keeps meeting different widgets. Frame 600 gives x = 60 and y = 4200 % 960 =
        // 360.
        scene.GetInput().PointerMove({static_cast<float>(frame % 540), static_cast<float>((frame * 7) % 960)});
    }
};

// Built on the first call and kept until the program exits, so the set-up is paid once and every
// benchmark sees the same tree.
Bench& Shared()
{
    static Bench bench;
    return bench;
}

void BM_UiLayout(benchmark::State& state)
{
    Bench& b = Shared();
    // Nothing changes between iterations, so this is the cost of laying out a screen at rest.
    for (auto _ : state) b.ui.UpdateLayout();
    state.counters["widgets"] = b.widgets;
}
BENCHMARK(BM_UiLayout);

void BM_UiInput(benchmark::State& state)
{
    Bench& b = Shared();
    int frame = 0;
    for (auto _ : state) {
        b.MovePointer(frame++);
        b.ui.ProcessInput();
    }
    state.counters["widgets"] = b.widgets;
}
BENCHMARK(BM_UiInput);

void BM_UiDrawLists(benchmark::State& state)
{
    Bench& b = Shared();
    for (auto _ : state) {
        ImGui::NewFrame();
        b.ui.DrawUi();
        // Closes the frame and gathers the draw lists; nothing is sent to a GPU.
        ImGui::Render();
    }
    state.counters["widgets"] = b.widgets;
    // The count of the last frame drawn, not a sum over the iterations.
    state.counters["vertices"] = static_cast<double>(b.ui.LastDrawVertexCount());
}
BENCHMARK(BM_UiDrawLists);

void BM_UiFullFrame(benchmark::State& state)
{
    Bench& b = Shared();
    int frame = 0;
    for (auto _ : state) {
        b.MovePointer(frame++);
        // Opened before the tick, so that any ImGui drawing done inside it lands in a valid frame.
        ImGui::NewFrame();
        b.scene.Tick(kFrame);
        ImGui::Render();
    }
    state.counters["widgets"] = b.widgets;
    state.counters["vertices"] = static_cast<double>(b.ui.LastDrawVertexCount());
}
BENCHMARK(BM_UiFullFrame);

} // namespace

BENCHMARK_MAIN();
