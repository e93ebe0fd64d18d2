/*
 * Lays out the coin and gem amounts as two pills in one horizontal row. Build makes the row and
 * calls Pill once per currency; each pill is itself a horizontal group of icon and label. Widths
 * thus follow from the inside out: a longer amount widens its pill, and that widens the row. The
 * labels go into the CurrencyContainer on the row, which is returned to the caller.
 */
#include "content/screens/CurrencyDisplay.h"

#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/CurrencyContainer.h"

namespace Content {

namespace {

constexpr float kIcon = 76.0f;
constexpr float kFont = 50.0f;

Engine::UI::TextLabel& Pill(Engine::Scene& scene, Engine::SceneObject& row, const char* name,
                            const Engine::UI::Sprite& icon, const char* labelName, glm::vec4 color)
{
    Engine::UI::Image& pill = UiStyle::Image(scene, row, name, UiStyle::PillSprite());
    auto& pillRect = Engine::UI::RectTransform::Of(pill.Object());
    pillRect.SetSizeDelta({200.0f, CurrencyDisplay::kHeight});
    auto& layout = pill.Object().AddComponent<Engine::UI::HorizontalLayoutGroup>();
    // The icon of 76 plus the two paddings of 12 makes exactly the height of 100. Across, 14 + 76
    // + 14 + 34 = 138 units are taken before the label adds its own width.
    layout.SetPadding({14.0f, 34.0f, 12.0f, 12.0f});
    layout.SetSpacing(14.0f);
    layout.SetChildAlignment(Engine::UI::Alignment::MiddleLeft);
    // Only the width is handed to the layout; heights stay as set by SetSizeDelta.
    layout.SetControlChildSize(true, false);
    layout.SetFitContent(true, false);

    Engine::UI::Image& iconImage = UiStyle::Image(scene, pill.Object(), std::string(name) + "Icon", icon);
    iconImage.SetPreserveAspect(true);
    Engine::UI::RectTransform::Of(iconImage.Object()).SetSizeDelta({kIcon, kIcon});
    // The group controls child widths, so the icon states its preferred size to remain a square of
    // 76 beside the amount.
    iconImage.Object().AddComponent<Engine::UI::LayoutElement>().SetPreferredSize({kIcon, kIcon});

    Engine::UI::TextLabel& label =
        UiStyle::Label(scene, pill.Object(), labelName, "0", kFont, color, Engine::UI::Alignment::MiddleLeft);
    label.SetAutoShrink(0.0f);
    Engine::UI::RectTransform::Of(label.Object()).SetSizeDelta({60.0f, kFont * 1.4f});
    return label;
}

} // namespace

Code::Game::UI::CurrencyContainer& CurrencyDisplay::Build(Engine::Scene& scene, Engine::SceneObject& parent)
{
    Engine::SceneObject& row = UiStyle::Rect(scene, parent, "CurrencyDisplay");
    auto& layout = row.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    layout.SetSpacing(22.0f);
    layout.SetChildAlignment(Engine::UI::Alignment::MiddleLeft);
    layout.SetControlChildSize(true, false);
    layout.SetFitContent(true, false);
    Engine::UI::RectTransform::Of(row).SetSizeDelta({400.0f, kHeight});

    auto& container = row.AddComponent<Code::Game::UI::CurrencyContainer>();
    container.softCurrency = &Pill(scene, row, "CoinPill", UiStyle::CoinSprite(), "SoftCurrencyText", UiStyle::kWhite);
    // Children are laid out in the order they are made, so this call has to stay after the coins
    // to keep gems on the right.
    container.hardCurrency = &Pill(scene, row, "GemPill", UiStyle::GemSprite(), "HardCurrencyText", UiStyle::kWhite);
    return container;
}

} // namespace Content
