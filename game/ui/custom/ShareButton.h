#pragma once
// Shares the big player card as a picture. takeScreenShot() waits for the end of the frame (the
// scene and the UI drawn), copies the screen pixels under the card into a 24-bit RGB picture,
// writes it as "Shared img.png" in the temporary cache folder (replacing the last one, atomically)
// and hands that file to the share sheet. The size is measured once, at the first frame; the
// position is read at each capture, so a card that moved is followed at its first size. Corner
// coordinates become whole pixels by dropping their fraction.
//
// ClickShare() does the same for the rectangle of `img` (its local position and size delta) and
// writes into the data folder. A capture that cannot be read or written ends there (logged);
// nothing is shared.
//
// When no opener takes the picture (none can start, or the one started ends with a failure within
// kOpenerWatchSeconds of real time), the notice shows the folder the picture was kept in for
// kNoticeSeconds of real time; a second such share shows it again from the start.
#include <filesystem>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Component.h"

namespace Engine::UI {
class Image;
class RectTransform;
class TextLabel;
} // namespace Engine::UI

namespace Engine {
class Image;
struct PixelRect;
} // namespace Engine

namespace Code::Game::UI {

class ShareButton : public Engine::Component {
public:
    static constexpr const char* kFileName = "Shared img.png";
    static constexpr float kNoticeSeconds = 5.0f;
    static constexpr float kOpenerWatchSeconds = 5.0f;

    // Set by the scene assembly: the area to capture (the big player card).
    Engine::Handle<Engine::UI::RectTransform> rectT;
    // Set by the scene assembly: the picture whose rectangle ClickShare captures.
    Engine::Handle<Engine::UI::Image> img;
    // Editor-set: the notice (hidden until needed) and its text.
    Engine::Handle<Engine::SceneObject> notice;
    Engine::Handle<Engine::UI::TextLabel> noticeText;

    // First-frame hook: width and height from the corners of rectT.
    void OnStart() override;

    // Staged routine: capture rectT at the end of this frame and share it.
    Engine::Routine takeScreenShot();
    void Capture();
    void ClickShare();

    bool NoticeShown() const;

    int Width() const { return width; }
    int Height() const { return height; }

    std::string_view TypeName() const override { return "ShareButton"; }
    void Describe(nlohmann::json& out) const override;

private:
    Engine::Routine TakeScreenshotAndShare();
    // Writes the picture to `path` and opens the share sheet with it; false (logged) on failure.
    bool WriteAndShare(const Engine::Image& picture, const std::filesystem::path& path);
    // Waits for the opener's fate; shows the notice when it could not take the picture.
    Engine::Routine WatchOpener(std::filesystem::path folder);
    void ShowNotice(const std::filesystem::path& folder);
    Engine::Routine HideNoticeWhenDue();
    double Now() const;

    int width = 0;
    int height = 0;
    double noticeUntil = 0.0;
    bool hideScheduled = false;
};

} // namespace Code::Game::UI
