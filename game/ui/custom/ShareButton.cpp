/*
 * Captures part of the screen at the end of a frame, writes it as a PNG file and hands that file
 * to the share sheet. Two routines differ in the area they capture and the folder they write to,
 * and both finish in WriteAndShare. When there is no sheet, it refuses the file, or the program it
 * launched fails, a notice names the folder where the picture was kept. Routines of this component
 * watch the launched program and hide the notice again, both timed on the unscaled clock.
 */
#include "game/ui/custom/ShareButton.h"

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Wait.h"
#include "engine/platform/Folders.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/PixelRect.h"
#include "engine/render/PngFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Code::Game::UI {

namespace {

// A coordinate as a whole pixel: the fraction dropped, towards zero.
int Whole(float value) { return static_cast<int>(value); }

Engine::ShareSheet* FindShareSheet(const Engine::Scene& scene)
{
    // A share sheet registered in the scene's services comes first; the one from PlatformServices
    // is used only when there is none. FindFolders looks in the same order.
    if (auto* sheet = scene.Services().Get<Engine::ShareSheet>()) return sheet;
    if (auto* services = scene.GetSystem<Engine::PlatformServices>()) return &services->GetShareSheet();
    return nullptr;
}

const Engine::Folders* FindFolders(const Engine::Scene& scene)
{
    if (auto* folders = scene.Services().Get<Engine::Folders>()) return folders;
    if (auto* services = scene.GetSystem<Engine::PlatformServices>()) return &services->GetFolders();
    return nullptr;
}

std::string Text(float value)
{
    char buffer[32];
    // A very large float has more digits than the buffer holds; snprintf then cuts the text short
    // instead of writing past the end.
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

} // namespace

void ShareButton::OnStart()
{
    const Engine::UI::RectTransform* rect = rectT.Get();
    if (!rect) {
        Engine::Log::Warning("Share button: no rectangle to capture");
        return;
    }
    const std::array<glm::vec3, 4> corners = rect->GetWorldCorners();
    // Each edge is cut to a whole pixel before subtracting, which can differ from cutting the
    // difference: edges at 10.6 and 110.4 give 110 - 10 = 100, while 99.8 would become 99.
    width = Whole(corners[3].x) - Whole(corners[0].x);
    height = Whole(corners[1].y) - Whole(corners[0].y);
}

void ShareButton::Capture() { StartRoutine(takeScreenShot()); }

void ShareButton::ClickShare() { StartRoutine(TakeScreenshotAndShare()); }

Engine::Routine ShareButton::takeScreenShot()
{
    // Waits until the frame has been drawn, so the capture reads a complete picture.
    co_await Engine::Wait::EndOfFrame();
    const Engine::UI::RectTransform* rect = rectT.Get();
    if (!rect) {
        Engine::Log::Warning("Share button: no rectangle to capture; nothing is shared");
        co_return;
    }
    const std::array<glm::vec3, 4> corners = rect->GetWorldCorners();
    // The corner is read at the moment of capture, so a card that has moved is followed, while
    // width and height are those measured in OnStart.
    const Engine::PixelRect area{Whole(corners[0].x), Whole(corners[0].y), width, height};
    const Engine::Image picture = Engine::ScreenCapture::CaptureNow(GetScene(), area).ToRgb();
    const Engine::Folders* folders = FindFolders(GetScene());
    if (!folders) {
        Engine::Log::Error("Share button: no temporary cache folder; nothing is shared");
        co_return;
    }
    WriteAndShare(picture, folders->TemporaryCacheFolder() / kFileName);
}

Engine::Routine ShareButton::TakeScreenshotAndShare()
{
    co_await Engine::Wait::EndOfFrame();
    const Engine::UI::Image* picture = img.Get();
    if (!picture) {
        Engine::Log::Warning("Share button: no picture to capture; nothing is shared");
        co_return;
    }
    const Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Of(picture->Object());
    std::string corners = "[";
    // The text starts as a lone bracket, so a length above 1 means a corner is already in it and a
    // separator is needed.
    for (const glm::vec3& c : rect.GetWorldCorners())
        corners += (corners.size() > 1 ? ", (" : "(") + Text(c.x) + ", " + Text(c.y) + ", " + Text(c.z) + ")";
    Engine::Log::Info(corners + "]");
    const glm::vec3 position = rect.LocalPosition();
    const glm::vec2 size = rect.SizeDelta();
    Engine::Log::Info("rect is : (x:" + Text(position.x) + ", y:" + Text(position.y) + ", width:" + Text(size.x) +
                      ", height:" + Text(size.y) + ")");
    const Engine::PixelRect area{Whole(position.x), Whole(position.y), Whole(size.x), Whole(size.y)};
    const Engine::Image captured = Engine::ScreenCapture::CaptureNow(GetScene(), area).ToRgb();
    const Engine::Folders* folders = FindFolders(GetScene());
    if (!folders) {
        Engine::Log::Error("Share button: no data folder; nothing is shared");
        co_return;
    }
    WriteAndShare(captured, folders->DataFolder() / kFileName);
}

bool ShareButton::WriteAndShare(const Engine::Image& picture, const std::filesystem::path& path)
{
    // Stops before the disk is touched, so a failed capture does not replace an earlier picture.
    if (picture.Empty()) {
        Engine::Log::Error("Share button: the card could not be captured; nothing is shared");
        return false;
    }
    // The folder is made first, since the file cannot be written into one that does not exist.
    Engine::Folders::CreateFolder(path.parent_path());
    if (!Engine::PngFile::Write(picture, path.string())) return false;
    Engine::ShareSheet* sheet = FindShareSheet(GetScene());
    // The file is already written here, so the player is told where it lies instead of losing it.
    if (!sheet) {
        Engine::Log::Error("Share button: no share sheet; the picture is kept at " + path.string());
        ShowNotice(path.parent_path());
        return false;
    }
    if (!sheet->ShareFile(path)) {
        ShowNotice(path.parent_path());
        return false;
    }
    // Launching can still fail after ShareFile has accepted the file, so the result is watched in
    // the background. True therefore means handed over, not opened.
    if (sheet->LaunchEnabled()) StartRoutine(WatchOpener(path.parent_path()));
    return true;
}

double ShareButton::Now() const { return GetScene().Time().UnscaledTime(); }

// The folder is taken by value because the routine outlives the call that started it, and with it
// the caller's temporary path.
Engine::Routine ShareButton::WatchOpener(std::filesystem::path folder)
{
    using Outcome = Engine::ShareSheet::OpenerOutcome;
    const double giveUp = Now() + kOpenerWatchSeconds;
    auto outcome = [this] {
        Engine::ShareSheet* sheet = FindShareSheet(GetScene());
        return sheet ? sheet->LastOpenerOutcome() : Outcome::None;
    };
    // Ends when the opener is no longer running or the time is up, so an opener that stays open
    // does not keep the routine waiting for good.
    co_await Engine::Wait::Until([&] { return outcome() != Outcome::Running || Now() >= giveUp; });
    // Only a reported failure brings up the notice; running out of time while the opener still
    // runs does not.
    if (outcome() == Outcome::Failed) ShowNotice(folder);
}

void ShareButton::ShowNotice(const std::filesystem::path& folder)
{
    Engine::Log::Info("Share button: nothing opened the picture; it is kept in " + folder.string());
    Engine::SceneObject* panel = notice.Get();
    if (!panel) return;
    if (Engine::UI::TextLabel* text = noticeText.Get()) text->SetText("CARD SAVED IN\n" + folder.string());
    panel->SetActive(true);
    // Each notice sets a new end time, but only one hiding routine waits for it. A second notice 2
    // s after the first moves the hiding 2 s later, and no older routine cuts it short.
    noticeUntil = Now() + kNoticeSeconds;
    if (!hideScheduled) StartRoutine(HideNoticeWhenDue());
}

Engine::Routine ShareButton::HideNoticeWhenDue()
{
    hideScheduled = true;
    co_await Engine::Wait::Until([this] { return Now() >= noticeUntil; }); // a later notice moves the time on
    // Cleared once the wait is over, so the next notice starts a hiding routine of its own; if it
    // stayed set, that notice would remain on screen.
    hideScheduled = false;
    if (Engine::SceneObject* panel = notice.Get()) panel->SetActive(false);
}

bool ShareButton::NoticeShown() const
{
    const Engine::SceneObject* panel = notice.Get();
    return panel && panel->ActiveSelf();
}

void ShareButton::Describe(nlohmann::json& out) const
{
    out["width"] = width;
    out["height"] = height;
}

} // namespace Code::Game::UI
