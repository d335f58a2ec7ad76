/*
 * Runs the game as a child process and drives its window from outside over X11: it finds the
 * window by title, sends keys, and reads the screen back as RGB pixels. Waiting is mostly measured
 * in frames the game has drawn, read from a property on its window, so a slow machine gets more
 * time while a stalled or vanished window still ends the wait. The X helpers open and close their
 * own connection on each call and share none. The usual order is to start the process, find the
 * window, then send keys and wait for frames or screens.
 */
#include "tests/support/GameWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <signal.h>
#include <sys/wait.h>
#include <string>
#include <thread>
#include <unistd.h>

#include "tests/support/TestSupport.h"

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDisplayWaitSeconds = 10.0; // a refused X connection is tried again this long

// Uses the steady clock, so a change of the system time cannot stretch or cut a wait.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Searches depth first, a window before its children, for an exact title. Returns 0, which is no
// valid window id, when nothing matches.
unsigned long searchTree(Display* display, Window window, const std::string& title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // A window may vanish during the walk; a failed query counts as a branch without a match.
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) found = searchTree(display, children[i], title);
    if (children) XFree(children);
    return found;
}

} // namespace

// Takes screen coordinates, not offsets into the shot. With left 100, top 50 and width 200, the
// pixel at (103, 52) starts at byte (2 * 200 + 3) * 3 = 1209. The point must lie inside the
// captured area, as nothing is checked here.
Screenshot::Pixel Screenshot::at(int x, int y) const
{
    const size_t i = (size_t(y - top) * size_t(width) + size_t(x - left)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool Screenshot::savePpm(const std::string& path) const
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    std::fwrite(rgb.data(), 1, rgb.size(), f);
    std::fclose(f);
    return true;
}

namespace {

// Under a full parallel test run on a busy machine the X server now and then
// refuses a connection; a moment later it takes it. Null once the wait is over.
Display* openDisplay(double timeoutSeconds = kDisplayWaitSeconds)
{
    const auto start = Clock::now();
    // The first attempt comes before the time check, so even a timeout of 0 tries once.
    Display*   display = XOpenDisplay(nullptr);
    while (!display && secondsSince(start) < timeoutSeconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        display = XOpenDisplay(nullptr);
    }
    return display;
}

} // namespace

bool haveDisplay()
{
    // Without a DISPLAY the answer comes at once, instead of after the full retry time.
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return false;
    Display* display = openDisplay();
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

// A failed capture returns a shot of width 0, which is what callers test for.
Screenshot takeScreenshot(ScreenArea area)
{
    Screenshot shot;
    Display* display = openDisplay();
    if (!display) return shot;
    const Window root = DefaultRootWindow(display);
    // An area without width stands for the whole screen.
    if (area.width <= 0) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, root, &attributes);
        area = {0, 0, attributes.width, attributes.height};
    }
    XImage* image = XGetImage(display, root, area.x, area.y, unsigned(area.width), unsigned(area.height), AllPlanes,
                              ZPixmap);
    if (image) {
        shot.left = area.x;
        shot.top = area.y;
        shot.width = area.width;
        shot.height = area.height;
        shot.rgb.resize(size_t(shot.width) * size_t(shot.height) * 3);
        // The usual 32-bit little-endian layout is read straight from the
        // image's rows: a screenshot then takes a few milliseconds, so a
        // screen that lasts a third of a second is still caught.
        const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
        for (int y = 0; y < shot.height; ++y) {
            // Rows are stepped by the image's own stride, which may be wider than the pixels in
            // it.
            const auto* row = reinterpret_cast<const uint8_t*>(image->data) + size_t(y) * size_t(image->bytes_per_line);
            for (int x = 0; x < shot.width; ++x) {
                unsigned long p;
                if (direct) {
                    const uint8_t* b = row + size_t(x) * 4;
                    // The lowest byte comes first: bytes 0x30, 0x20, 0x10, 0 give 0x102030, which
                    // the masks below split into red 0x10, green 0x20 and blue 0x30.
                    p = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
                } else {
                    p = XGetPixel(image, x, y);
                }
                const size_t i = (size_t(y) * size_t(shot.width) + size_t(x)) * 3;
                shot.rgb[i] = uint8_t((p & image->red_mask) >> 16);
                shot.rgb[i + 1] = uint8_t((p & image->green_mask) >> 8);
                shot.rgb[i + 2] = uint8_t(p & image->blue_mask);
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shot;
}

// The tolerance applies to each channel separately and includes its limit: 250 matches 255 at
// tolerance 5.
bool nearColour(Screenshot::Pixel p, int r, int g, int b, int tolerance)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// The box is in the 1920 x 1080 picture, while the shot uses screen coordinates, so the letterbox
// bar is added to y. The shot has to cover the grown box.
int countPixels(const Screenshot& shot, VirtualBox box, float margin,
                const std::function<bool(Screenshot::Pixel)>& test)
{
    int n = 0;
    // The far edges are exclusive: a box at x 10 of width 20 with margin 5 covers columns 5 to 34.
    const int top = std::max(0, int(box.y - margin)), bottom = std::min(1080, int(box.y + box.h + margin));
    const int left = std::max(0, int(box.x - margin)), right = std::min(1920, int(box.x + box.w + margin));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (test(shot.at(x, kLetterboxTop + y))) ++n;
    return n;
}

// One timeout covers both connecting and searching, because the clock starts before the connection
// is opened.
unsigned long findWindow(const std::string& title, double timeoutSeconds)
{
    const auto start = Clock::now();
    Display*   display = openDisplay(timeoutSeconds);
    if (!display) {
        std::fprintf(stderr, "findWindow: cannot open the X display\n");
        return 0;
    }
    unsigned long found = 0;
    while (!found && secondsSince(start) < timeoutSeconds) {
        // The tree is walked afresh each time, since the window may appear between two passes.
        found = searchTree(display, DefaultRootWindow(display), title);
        if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XCloseDisplay(display);
    return found;
}

namespace {
// Replaces the handler that would exit the process, leaving failures to show in the calls' return
// values.
int ignoreXError(Display*, XErrorEvent*) { return 0; }
} // namespace

ScreenArea windowArea(unsigned long window)
{
    ScreenArea area;
    Display*   display = openDisplay();
    if (!display) return area;
    // A window that is gone is an error the default handler would end the test on.
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame. Translating the window's corner (0, 0) to the root gives its real place on the
    // screen.
    XWindowAttributes attributes;
    Window            child = 0;
    if (XGetWindowAttributes(display, window, &attributes) &&
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &area.x, &area.y, &child)) {
        area.width = attributes.width;
        area.height = attributes.height;
    }
    // X errors arrive late. The sync brings them in while the ignoring handler is still set;
    // without it one could reach the restored handler.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return area;
}

// Asks the window to close as a window manager's close button does, so the game can shut down in
// its own way. It does not wait for that.
void requestClose(unsigned long window)
{
    Display* display = openDisplay();
    if (!display) return;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", True);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

bool focusWindow(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XSetInputFocus(display, Window(window), RevertToParent, CurrentTime);
    XSync(display, False);
    Window focused = 0;
    int    revert = 0;
    // The focus is read back from the server, so the result tells what took effect and not just
    // what was asked.
    XGetInputFocus(display, &focused, &revert);
    XCloseDisplay(display);
    return focused == Window(window);
}

// Returns -1 when there is no count to read: no display, no such window, or no property on it yet.
long framesDrawn(unsigned long window)
{
    Display* display = openDisplay();
    if (!display) return -1;
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    // Looks the atom up without creating it; it is 0 until some client has made it.
    const Atom    property = XInternAtom(display, "_QUELVARO_FRAMES", True);
    long          frames = -1;
    Atom          type = 0;
    int           format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Xlib hands 32-bit items over as longs, even where a long has 64 bits, hence the cast to long
    // below.
    if (property != 0 &&
        XGetWindowProperty(display, Window(window), property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 1)
        frames = *reinterpret_cast<const long*>(data);
    if (data) XFree(data);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return frames;
}

namespace {

// The frames a window draws from a starting point, and whether it has stopped
// drawing them (a hung or ended game, told on stderr once).
class FrameWatch {
public:
    // A window without a count yet starts from 0, so its first reported frames count as drawn. The
    // start is computed from the count read just before it, so seen_ must stay declared ahead of
    // start_.
    explicit FrameWatch(unsigned long window) : window_(window), seen_(framesDrawn(window)), start_(std::max(seen_, 0L))
    {
    }

    // Frames drawn since the watch began (as read last by update).
    long drawn() const { return std::max(seen_, 0L) - start_; }
    // Reads the count again; false once the window is gone, or has drawn
    // nothing for kStallSeconds.
    bool update()
    {
        const long now = framesDrawn(window_);
        // A missing count means the window is gone only if there was one before. A window that has
        // never reported gets the stall time to begin.
        if (now < 0 && seen_ >= 0) {
            std::fprintf(stderr, "the window is gone\n");
            return false;
        }
        // Any change restarts the stall clock.
        if (now != seen_) {
            seen_ = now;
            lastChange_ = Clock::now();
            return true;
        }
        if (secondsSince(lastChange_) <= kStallSeconds) return true;
        std::fprintf(stderr, "the window %s for %.0f s\n", seen_ < 0 ? "reported no frame" : "drew no frame",
                     kStallSeconds);
        return false;
    }

private:
    unsigned long     window_;
    long              seen_;
    long              start_;
    Clock::time_point lastChange_ = Clock::now();
};

} // namespace

// Waits for at least this many new frames; polling may overshoot. False means the window went away
// or stalled first.
bool waitForFrames(unsigned long window, long frames)
{
    FrameWatch watch(window);
    while (watch.drawn() < frames) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!watch.update()) return false;
    }
    return true;
}

// Asks done() until it holds or the frames are used up, and at least once even for 0 frames. If
// the window ends or stalls, done() gets a last say, so a condition met by the game's exit still
// counts.
bool waitInFrames(unsigned long window, const std::function<bool()>& done, long frames)
{
    FrameWatch watch(window);
    for (;;) {
        // The count is read before asking: an answer read after the last
        // frame of the span still counts.
        if (!watch.update()) return done();
        const bool over = watch.drawn() >= frames;
        if (done()) return true;
        if (over) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Returns the last shot taken, whether or not it was ready, so the caller must check it again.
Screenshot waitForScreenInFrames(unsigned long window, const std::function<bool(const Screenshot&)>& ready,
                                 long frames, ScreenArea area)
{
    Screenshot shot;
    waitInFrames(
        window,
        [&] {
            shot = takeScreenshot(area);
            // An empty shot from a failed capture never reaches ready(), which may read pixels.
            return shot.width > 0 && ready(shot);
        },
        frames);
    return shot;
}

namespace {

// One key event sent to the window as xdotool sends it; false for a key name
// X does not know.
bool sendKeyEvent(Display* display, unsigned long window, KeyCode code, bool down)
{
    XKeyEvent event;
    std::memset(&event, 0, sizeof event);
    // Type and mask must agree: the mask picks the clients that listen for this kind of event.
    event.type = down ? KeyPress : KeyRelease;
    event.display = display;
    event.window = Window(window);
    event.root = DefaultRootWindow(display);
    event.time = CurrentTime;
    event.same_screen = True;
    event.keycode = code;
    return XSendEvent(display, Window(window), True, down ? KeyPressMask : KeyReleaseMask,
                      reinterpret_cast<XEvent*>(&event)) != 0;
}

// Sends the key's events in order (true for a press) and returns once the X
// server has them: the frames counted from then on read them.
void sendKey(unsigned long window, const std::string& key, std::initializer_list<bool> downs)
{
    Display* display = openDisplay();
    if (!display) return;
    const KeySym  symbol = XStringToKeysym(key.c_str());
    // The code is 0 both for an unknown name and for a symbol no key on the current keyboard
    // produces. Either way nothing is sent.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0) std::fprintf(stderr, "no key %s\n", key.c_str());
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    if (code != 0) {
        for (const bool down : downs) sendKeyEvent(display, window, code, down);
    }
    // The round trip makes sure the server has handled the events, and collects an error for a
    // vanished window while errors are still ignored.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
}

} // namespace

// Press and release follow each other at once on one connection, so the game may read both in the
// same frame.
void tapKey(unsigned long window, const std::string& key) { sendKey(window, key, {true, false}); }

// Sends a single event; a key set down stays down for the game until a second call releases it.
void setKeyHeld(unsigned long window, const std::string& key, bool down) { sendKey(window, key, {down}); }

// The check is made once, after a fixed number of frames, not repeated until it holds.
bool tapAndSee(unsigned long window, const std::string& key, const std::function<bool()>& changed)
{
    tapKey(window, key);
    // Counted from here: the key waits in the game's queue.
    waitForFrames(window, kFramesToAct);
    return changed();
}

// Returns once the value has stayed the same for the given number of drawn frames. With frames at
// 10 and the last change seen at frame 25, it ends at frame 35 or later. At maxFrames, or when the
// window is lost, it returns the latest value all the same.
uint64_t waitUntilStill(unsigned long window, const std::function<uint64_t()>& value, long frames, long maxFrames)
{
    FrameWatch watch(window);
    uint64_t   last = value();
    long       since = 0;
    while (watch.update() && watch.drawn() < maxFrames) {
        const uint64_t current = value();
        if (current != last) {
            last = current;
            since = watch.drawn();
        } else if (watch.drawn() - since >= frames) {
            break;
        }
    }
    return last;
}

// Folds the pixels into one number that depends on their order, so two screens can be compared
// without keeping them. The unsigned product wraps by design, and a failed capture gives the bare
// starting value.
uint64_t screenSum(ScreenArea area)
{
    const Screenshot s = takeScreenshot(area);
    uint64_t         sum = 1469598103934665603ull;
    for (const uint8_t byte : s.rgb) sum = (sum ^ byte) * 1099511628211ull;
    return sum;
}

Screenshot holdKeyUntil(unsigned long window, const std::string& key,
                        const std::function<bool(const Screenshot&)>& ready, long frames)
{
    setKeyHeld(window, key, true);
    Screenshot shot = waitForScreenInFrames(window, ready, frames);
    // Released whether or not the screen came, so the key does not stay down for later steps.
    setKeyHeld(window, key, false);
    return shot;
}

GameProcess::GameProcess(const std::string& executable, const std::string& home, const std::string& workingDir,
                         const std::vector<std::string>& args)
{
    // The argument list is built before the fork.
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which outlive the fork, and execv needs the
    // closing null.
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    outputPath_ = home + "/game-output.txt";
    // Both processes go on from here. A failed fork leaves -1, which running() treats as not
    // running.
    pid_ = fork();
    if (pid_ == 0) {
        // An earlier run's output is cut off. Both streams share one descriptor's offset, so they
        // append to each other instead of overwriting.
        const int fd = open(outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
        }
        setenv("HOME", home.c_str(), 1);
        // Mesa's driver is unloaded before LeakSanitizer looks, so its own small
        // leaks show as "unknown module" and cannot be suppressed by name; leaks
        // of our code are caught by the headless tests.
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Appended last, so it overrides a leak setting already in the variable while the other
        // options stay.
        const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        // Otherwise the variable could lead the game to a data folder outside the test's home.
        unsetenv("XDG_DATA_HOME");
        // As started from a desktop: a test run from a script's background job
        // ignores these, and the game keeps a signal it was started to ignore.
        for (const int sig : {SIGTERM, SIGINT, SIGHUP}) signal(sig, SIG_DFL);
        const std::string dir = workingDir.empty() ? binaryDir() : workingDir;
        // The child leaves by _exit so that it does not run the test program's exit handlers or
        // flush its copied buffers. A relative executable path is resolved after this change of
        // folder.
        if (chdir(dir.c_str()) != 0) _exit(126);
        execv(executable.c_str(), argv.data());
        _exit(127);
    }
}

// A child still running is killed and then waited for, so that no zombie remains.
GameProcess::~GameProcess()
{
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// The check comes first because a process that has been reaped may have its id reused by another.
void GameProcess::sendSignal(int sig)
{
    if (running()) kill(pid_, sig);
}

// Asking also collects the exit status, which can be done only once; -1000 marks that none has
// been stored. From then on the stored code answers.
bool GameProcess::running()
{
    if (pid_ <= 0 || exitCode_ != -1000) return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    // A normal exit with 3 gives 3, and death by signal 9 gives 137, as in a shell.
    if (r == pid_) exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

int GameProcess::waitForExit(double timeoutSeconds)
{
    const auto start = Clock::now();
    while (running() && secondsSince(start) < timeoutSeconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Out of time, the child is killed and -1000 is returned, which no real exit gives. Clearing
    // the id keeps later calls from touching it.
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        exitCode_ = -1000;
        pid_ = -1;
    }
    return exitCode_;
}

// The file is read anew on each call, so it can be asked while the game runs and gives what has
// been written so far.
std::string GameProcess::output() const { return readFile(outputPath_); }

} // namespace testing_support
