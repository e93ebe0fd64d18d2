#pragma once
// Drives the game like a player from a script, one command a line, '#' starts a comment.
//
//   frames N          run N frames
//   wait SECONDS      run frames until that much scaled time has passed
//   press X Y         primary pointer down at window pixel (X, Y), origin top-left; then one frame
//   move X Y          pointer moves; then one frame
//   release           pointer up; then one frame
//   click NAME        press and release at the centre of the UI widget on the object named NAME,
//                     through the real input and raycast path (two frames); unknown name: error
//   key NAME          key down for one frame, then up (two frames); names as the window gives
//                     them: "Space", "Return", "Escape", "Backspace", "Tab", "Left", "Right",
//                     "Up", "Down", "A", "D", "P", "Left Shift"
//   keydown NAME      key down and held; then one frame
//   keyup NAME        key up; then one frame
//   pad BUTTON        game-pad button down for one frame, then up (two frames): A, B, X, Y,
//                     Start, Back, Left, Right, Up, Down (the D-pad), LeftShoulder, RightShoulder
//   paddown BUTTON    pad button down and held; then one frame
//   padup BUTTON      pad button up; then one frame
//   stick X Y         the left stick at (X, Y), each -1 to 1, up positive, held until moved;
//                     then one frame
//   window EVENT      the window's focus-lost, focus-gained, minimised or restored; then one frame
//   type TEXT         types TEXT one character a frame
//   dump object NAME  one JSON line: name, active, world position, world rotation [x, y, z, w],
//                     components
//   dump focus        one JSON line: the focused button's object name (null when none) and the
//                     last device used ("pointer", "keyboard", "pad"); with the UI system only
//   screenshot FILE   window mode only: the whole window as PNG
//   quit              ends the run
//
// Dumps print one JSON line each on the output stream. A failing command prints
// "script:LINE: message" on standard error and Run returns 1. Games add commands with
// RegisterCommand; a name may be two words ("dump profile") and the longest match wins.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

class Scene;

class ScriptDriver {
public:
    // Returns an error text, or nullopt on success.
    using Handler = std::function<std::optional<std::string>(ScriptDriver&, const std::string& args)>;
    // Screen-pixel centre (origin bottom-left) of the widget on the object named `name`, or nullopt
    // with the reason in `why`.
    using WidgetLocator = std::function<std::optional<glm::vec2>(const std::string& name, std::string& why)>;
    using ScreenshotHandler = std::function<std::optional<std::string>(const std::string& path)>;

    ScriptDriver(Scene& scene, std::function<void()> tickOneFrame, std::ostream& out);

    void RegisterCommand(const std::string& name, Handler handler);
    void SetWidgetLocator(WidgetLocator locator) { locator_ = std::move(locator); }
    void SetScreenshotHandler(ScreenshotHandler handler) { screenshot_ = std::move(handler); }

    bool LoadFile(const std::string& path, std::string& error);
    void LoadText(const std::string& text);
    // Runs every line; 0 when all succeeded (or after quit), 1 after the first failure.
    int Run();
    bool QuitRequested() const { return quit_; }

    // For command handlers.
    Scene& GetScene() const { return scene_; }
    void Tick(int frames = 1);
    void Print(const std::string& line);
    int CurrentLine() const { return currentLine_; }

private:
    struct Command {
        std::string name;
        Handler handler;
    };
    void RegisterBuiltins();
    glm::vec2 FromTopLeft(float x, float y) const;

    Scene& scene_;
    std::function<void()> tick_;
    std::ostream& out_;
    std::vector<Command> commands_;
    std::vector<std::string> lines_;
    WidgetLocator locator_;
    ScreenshotHandler screenshot_;
    int currentLine_ = 0;
    bool quit_ = false;
};

} // namespace Engine
