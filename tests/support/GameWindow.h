#pragma once
// Running the real game executable under the test Xvfb: start it with its own
// home folder, find its window by title, read the screen, send keys, ask the
// window to close, and collect the exit code.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// The X screen of the window tests (tests/support/screen.env). A fullscreen
// window shows the 1920 x 1080 virtual screen at scale 1, letterboxed.
inline constexpr int kScreenWidth = QV_TEST_SCREEN_WIDTH;
inline constexpr int kScreenHeight = QV_TEST_SCREEN_HEIGHT;
static_assert(kScreenWidth == 1920 && kScreenHeight >= 1080, "the window tests read virtual units as pixels");
inline constexpr int kLetterboxTop = (kScreenHeight - 1080) / 2; // rows of black above the virtual screen

// An RGB screenshot of the X screen or of a part of it.
struct Screenshot {
    int left = 0; // the screen position of the first pixel
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // 3 bytes per pixel, rows top to bottom

    struct Pixel {
        uint8_t r = 0, g = 0, b = 0;
    };
    Pixel at(int x, int y) const; // screen coordinates inside the shot
    bool  contains(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
    bool  savePpm(const std::string& path) const;
};

bool       haveDisplay();
// A part of the screen in screen pixels; a zero width means the whole screen.
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};
// A small area is read in a fraction of the whole screen's time, which counts
// while other window tests read the same X server.
Screenshot takeScreenshot(ScreenArea area = {});
bool       nearColour(Screenshot::Pixel p, int r, int g, int b, int tolerance = 8);
// A box on the virtual screen, in its units (as the view tools print them).
struct VirtualBox {
    float x = 0, y = 0, w = 0, h = 0;
};
// The pixels of the box, grown by margin on every side and cut to the virtual
// screen, that pass the test.
int        countPixels(const Screenshot& shot, VirtualBox box, float margin,
                       const std::function<bool(Screenshot::Pixel)>& test);
// The X id of the first top-level window with exactly this title; 0 when none
// appears within the timeout.
unsigned long findWindow(const std::string& title, double timeoutSeconds);
// Where a window's inside lies on the screen; all zero when the window is gone.
ScreenArea windowArea(unsigned long window);
// Sends WM_DELETE_WINDOW, as a window manager's close button does.
void       requestClose(unsigned long window);
// Gives the window the input focus (there is no window manager to do it), so
// the game does not pause itself as an unfocused window. True once it has it.
bool       focusWindow(unsigned long window);
// ---- in step with the game ----------------------------------------------------
// The game reports the frames it has drawn on its window (engine/app/
// FrameReport.h). A test that acts waits for frames, never for a span of time:
// on a loaded machine a frame can outlast any fixed wait, and a key pressed
// again because a wait ran out can act twice. The only spans of time are
// guards against a game that hangs or never starts: hitting one is a failure,
// told on stderr.

// Frames the game needs, once a key has reached the X server, to read it and
// draw what it did: the frame under way may have polled before the key came,
// the next one reads it, and its picture is on the screen when it reports.
inline constexpr long kFramesToAct = 3;
// Frames after which a screen that came in takes input: a menu's slide lasts
// 0.5 s of 60 Hz steps, the maker's logo ignores keys for its first 0.6 s,
// and each frame runs one step at least.
inline constexpr long kFramesToSettle = 45;
// Frames that hold a second of the game's steps at the least.
inline constexpr long kFramesASecond = 60;
// Frames a screen takes to give way to the next one (a slide, a fade, a
// level's load behind the loading screen): far more than any takes.
inline constexpr long kFramesToLeave = 600;
// How long a game may draw no frame at all before a wait gives up: a hung or
// ended game, not a slow one. The start-up load comes before the first frame.
inline constexpr double kStallSeconds = 120.0;
// How long a started program may take to open its window, and a closed one
// to end: guards, as long as a loaded machine could ever need.
inline constexpr double kStartSeconds = 120.0;
inline constexpr double kExitSeconds = 120.0;

// The frames the window has drawn; -1 while it reports none (or is gone).
long framesDrawn(unsigned long window);
// Waits until the window has drawn frames more frames than when called; false
// when it draws none for kStallSeconds.
bool waitForFrames(unsigned long window, long frames);
// Asks done() until it holds (true), or the window has drawn frames more
// frames or none for kStallSeconds (false).
bool waitInFrames(unsigned long window, const std::function<bool()>& done, long frames);
// Reads a value (a program's reports, a file) until done(value) holds or the
// window has drawn frames more frames; the last value either way.
template <typename Value, typename Read, typename Done>
Value readInFrames(unsigned long window, const Read& read, const Done& done, long frames)
{
    Value value{};
    waitInFrames(
        window,
        [&] {
            value = read();
            return done(value);
        },
        frames);
    return value;
}
// Screenshots until ready(shot) holds or the window has drawn frames more
// frames (or drawn none for kStallSeconds); the last shot either way.
Screenshot waitForScreenInFrames(unsigned long window, const std::function<bool(const Screenshot&)>& ready,
                                 long frames, ScreenArea area = {});
// Presses and releases a key at once, as a quick tap: the game reads it as one
// press in one step, even when both arrive in one event poll, and a tap never
// lasts long enough to repeat.
void tapKey(unsigned long window, const std::string& key);
// Taps the key and waits kFramesToAct frames; true when changed() then holds.
// A key that changed nothing by then is a failure for the caller to report,
// not something to press again: a second press could act twice.
bool tapAndSee(unsigned long window, const std::string& key, const std::function<bool()>& changed);
// Waits until value() has stayed the same over frames frames drawn, or
// maxFrames have been drawn (something on the screen may never hold still);
// the last value.
uint64_t waitUntilStill(unsigned long window, const std::function<uint64_t()>& value, long frames = kFramesToSettle,
                        long maxFrames = 8 * kFramesToSettle);
// A checksum of the pixels of the area (the whole screen by default), for
// waitUntilStill and for telling that a key changed the screen.
uint64_t screenSum(ScreenArea area = {});

// Presses (down true) or releases one key and returns once the X server has
// it, for keys held while frames are drawn (names as X knows them: "z",
// "Return", "Control_L").
void       setKeyHeld(unsigned long window, const std::string& key, bool down);
// Holds a key down until ready(screen) holds or the window has drawn frames
// more frames, then lets it go; the last screenshot either way. The first step
// that takes input reads the press: for a key that acts the moment a screen
// allows it, or that moves the player until it is where it should be.
Screenshot holdKeyUntil(unsigned long window, const std::string& key,
                        const std::function<bool(const Screenshot&)>& ready, long frames = kFramesToLeave);

class GameProcess {
public:
    // Starts the executable with HOME set to home and XDG_DATA_HOME unset; the
    // working folder is workingDir (empty: the build folder); args follow the
    // program's name on its command line.
    GameProcess(const std::string& executable, const std::string& home, const std::string& workingDir = "",
                const std::vector<std::string>& args = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool running();
    // Sends the process a signal (SIGTERM as a logout does, SIGINT as Ctrl+C).
    void sendSignal(int sig);
    // The exit code once the process ended within the timeout; -1000 otherwise
    // (the process is then killed).
    int  waitForExit(double timeoutSeconds);
    const std::string& outputPath() const { return outputPath_; }
    std::string output() const;

private:
    int         pid_ = -1;
    int         exitCode_ = -1000;
    std::string outputPath_;
};

} // namespace testing_support
