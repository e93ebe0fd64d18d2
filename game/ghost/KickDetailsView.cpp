/*
 * Fills the result panel of a finished kick and lets a button open and close it. OnUpdate polls
 * the recorder: a starting recording closes the panel, and a result with a new kick time goes to
 * Show. Show turns the breakdown into text through Lines, paints the curves and hands the texture
 * to the picture. Every handle is checked before use, so a missing widget only loses its own part.
 */
#include "game/ghost/KickDetailsView.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/custom/ItemPicture.h"
#include "game/ghost/GhostKeeper.h"
#include "game/ghost/KickBreakdown.h"
#include "game/ghost/KickRecorder.h"
#include "game/parabola/Ball.h"

namespace Code::Game::Ghost {

namespace {

std::string Whole(std::int64_t v) { return Parabola::Ball::FormatDistance(static_cast<float>(v)); }

// Zero gets a plus too; the sign of a negative number is left to Whole.
std::string Signed(std::int64_t v) { return (v >= 0 ? "+" : "") + Whole(v); }

} // namespace

std::array<std::string, KickDetailsView::kRows> KickDetailsView::Lines(const KickBreakdown& b, bool hasBest,
                                                                       std::string_view noGoal, std::string_view noBest)
{
    // The parts come from Rounded rather than from rounding each here, so the lines add up to the
    // Distance line.
    const KickBreakdown::Whole w = b.Rounded();
    std::array<std::string, kRows> lines;
    // Falls back to the rating when there is no popup word, and to a dash below when both are
    // empty.
    const std::string& rating = b.tapWord.empty() ? b.tapRating : b.tapWord;
    lines[Tap] =
        (rating.empty() ? std::string("-") : rating) + " " + Signed(std::llround(static_cast<double>(b.tapAdded)));
    lines[Flight] = Whole(w.flight);
    lines[Bounces] = Signed(w.bounces);
    lines[Dunes] = Signed(w.dunes);
    lines[Roll] = Signed(w.roll);
    lines[Distance] = Whole(b.ShownDistance());
    lines[Steering] = Whole(std::llround(static_cast<double>(b.sideways)));
    lines[Goal] = b.goal ? Signed(b.goalBonus) : std::string(noGoal);
    lines[ToBest] = hasBest ? Signed(b.ToBest()) : std::string(noBest);
    return lines;
}

void KickDetailsView::OnStart()
{
    if (Engine::UI::Button* button = toggle.Get()) button->OnClick().AddListener([this] { SetOpen(!IsOpen()); });
    SetOpen(false);
}

bool KickDetailsView::IsOpen() const
{
    const Engine::SceneObject* p = panel.Get();
    return p && p->ActiveSelf();
}

void KickDetailsView::SetOpen(bool open)
{
    if (Engine::SceneObject* p = panel.Get()) p->SetActive(open);
}

void KickDetailsView::OnUpdate()
{
    const KickRecorder* from = recorder.Get();
    if (!from) return;
    // Acts only on the change from idle to recording, so a panel opened during the kick stays
    // open.
    if (from->Recording() && !wasRecording_) SetOpen(false);
    wasRecording_ = from->Recording();
    // The kick's fixed time serves as its identity; Show stores it first, which stops the same
    // result from being rebuilt each frame.
    if (from->HasResult() && from->KickFixedTime() != shownKick_) Show(*from);
}

void KickDetailsView::Show(const KickRecorder& from)
{
    shownKick_ = from.KickFixedTime();
    const GhostKeeper* keeper = GhostKeeper::Registered();
    const GhostPath* best = keeper ? keeper->Racing() : nullptr;
    // A copy, so adjusting best below leaves the recorder's own breakdown alone.
    KickBreakdown breakdown = from.Breakdown();
    if (!best && breakdown.best <= 0.0f) breakdown.best = 0.0f;
    // Either a path to race or a positive best distance counts as having a best; otherwise the
    // ToBest line shows noBest.
    shown_ = Lines(breakdown, best || breakdown.best > 0.0f, noGoal, noBest);
    for (std::size_t i = 0; i < kRows; ++i)
        if (Engine::UI::TextLabel* label = values[i].Get()) label->SetText(shown_[i]);

    Engine::Image pixels(kPictureWidth, kPictureHeight, 4);
    KickCurve::Paint(pixels, &from.Path(), best, look);
    // The texture is created for the first result and later kicks replace its pixels, so holders
    // of Picture() keep a valid, current texture.
    if (!texture_) {
        Engine::TextureSettings settings;
        settings.filter = Engine::TextureFilter::Linear;
        settings.wrap = Engine::TextureWrap::Clamp;
        texture_ = std::make_shared<Engine::Texture>(std::move(pixels), settings, "KickCurve");
    } else {
        texture_->SetPixels(std::move(pixels));
    }
    if (UI::ItemPicture* shownPicture = picture.Get()) shownPicture->Show(texture_);
}

void KickDetailsView::Describe(nlohmann::json& out) const
{
    out["open"] = IsOpen();
    out["values"] = shown_;
}

} // namespace Code::Game::Ghost
