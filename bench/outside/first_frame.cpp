// Reads a program's first frame from outside the process, as a user sees it:
// an X client that starts the program, follows the damage of the screen
// (XDamage on the root window) and, after every damage, reads the pixels of
// the program's label and of the grid's value column from the screen. The
// first frame that shows the label's final caption and a text in each of the
// six value cells is stamped, with the peak resident memory (VmHWM) read from
// /proc at that moment. The program is ended afterwards.
//
// Both the calculator and the plain Qt window it is measured against lay
// these controls out at the same places of the window's client area, so one
// set of rectangles serves both.
//
// Usage: plorex_first_frame [--idle SECONDS | --at-frame COMMAND] PROGRAM [ARGUMENT...]
// Prints one line: startup_ms=... hwm_kib=... anon_kib=... file_kib=...
// minflt=... [idle_cpu_ms=... idle_ticks=...]
// anon_kib and file_kib are the resident memory of the stamped frame
// (RssAnon, RssFile), minflt the page faults until then.
// --at-frame runs COMMAND with the program's process id appended, through
// the shell, at the first frame with the six values, and then ends the
// program without waiting for its caption to settle: for counting the
// instructions of the start-up (the program run under callgrind, COMMAND
// `callgrind_control -d`), not for timing it.
// --idle also measures the CPU time the program uses at rest over SECONDS,
// once its first frame has settled: the run time of its threads from
// /proc/PID/task/*/schedstat (ns) and utime+stime from /proc/PID/stat (clock
// ticks, too coarse for a few milliseconds but counted by the kernel for
// every thread that ever ran).
// PLOREX_FIRST_FRAME_TRACE=1 also lists every frame read on stderr, to check
// what was counted.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
// The window must show its first frame within this time.
constexpr std::int64_t kPatienceNs = 60'000 * kNsPerMs;
// After the first frame with texts, how long to watch for the caption to
// change still: the caption kept at the end is the one to find.
constexpr std::int64_t kSettleNs = 1'500 * kNsPerMs;

// Places in the window's client area.
struct Rect {
    int x, y, width, height;
};
// The label's caption, left-aligned at (232, 32), wider than its design width.
constexpr Rect kLabel = {228, 28, 220, 22};
// The grid at (56, 136): a frame, row 0 and column 0 fixed, column 0 101
// pixels wide, rows 25 pixels high; the texts of column 1 are left-aligned.
constexpr int kValueLeft = 56 + 1 + 101 + 1;
constexpr int kRowTop = 136 + 1;
constexpr int kRowHeight = 25;
constexpr int kCellInset = 4;
constexpr Rect kValueColumn = {kValueLeft, kRowTop, 200, 7 * kRowHeight + 4};

std::int64_t Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "plorex_first_frame: %s\n", message.c_str());
    std::exit(1);
}

// The value of "KEY: value kB" in /proc/PID/status, in KiB.
long StatusKib(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key + ":")) {
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

// The sum of the numbered fields first to last of /proc/PID/stat.
long StatFields(pid_t pid, int first, int last) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis, from state, field 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long sum = 0;
    for (int number = 3; number <= last && fields >> field; ++number) {
        if (number >= first) {
            sum += std::strtol(field.c_str(), nullptr, 10);
        }
    }
    return sum;
}

// utime + stime (fields 14 and 15), in clock ticks.
long CpuTicks(pid_t pid) {
    return StatFields(pid, 14, 15);
}

// The minor page faults so far (field 10).
long MinorFaults(pid_t pid) {
    return StatFields(pid, 10, 10);
}

// The time on the processor of every living thread of the process (Qt reads
// the X connection in a thread of its own), in ns.
std::int64_t RunTimeNs(pid_t pid) {
    std::int64_t total = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        std::int64_t ns = 0;
        if (schedstat >> ns) {
            total += ns;
        }
    }
    return total;
}

class XSession {
public:
    XSession() : display_(XOpenDisplay(nullptr)) {
        if (display_ == nullptr) {
            Fail("cannot open the display");
        }
        root_ = DefaultRootWindow(display_);
        int error = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error)) {
            Fail("the X server has no DAMAGE extension");
        }
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
        damage_ = XDamageCreate(display_, root_, XDamageReportNonEmpty);
        XSync(display_, False);
    }
    ~XSession() {
        XDamageDestroy(display_, damage_);
        XCloseDisplay(display_);
    }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Waits up to timeoutNs for damage; true when some came. Takes every
    // queued event and arms the damage object again.
    bool WaitForDamage(std::int64_t timeoutNs) {
        bool damaged = false;
        const std::int64_t deadline = Now() + timeoutNs;
        while (!damaged) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                damaged |= event.type == damageEvent_ + XDamageNotify;
            }
            if (damaged) {
                break;
            }
            const std::int64_t left = deadline - Now();
            if (left <= 0) {
                return false;
            }
            pollfd fd = {ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::max<std::int64_t>(1, left / kNsPerMs)));
        }
        XDamageSubtract(display_, damage_, None, None);
        XFlush(display_);
        return true;
    }

    // The top-level client window of process pid, once it is mapped.
    std::optional<Window> FindWindow(pid_t pid) { return Find(root_, pid, 0); }

    // The window's client area's origin on the screen.
    std::pair<int, int> Origin(Window window) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
        return {x, y};
    }

    // The screen's pixels in rect, at origin.
    std::vector<std::uint32_t> Pixels(std::pair<int, int> origin, const Rect& rect) {
        XImage* image = XGetImage(display_, root_, origin.first + rect.x, origin.second + rect.y,
                                  static_cast<unsigned>(rect.width),
                                  static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
        std::vector<std::uint32_t> pixels;
        if (image == nullptr) {
            return pixels;
        }
        pixels.reserve(static_cast<std::size_t>(rect.width * rect.height));
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)));
            }
        }
        XDestroyImage(image);
        return pixels;
    }

private:
    std::optional<Window> Find(Window parent, pid_t pid, int depth) {
        Window rootReturn = 0, parentReturn = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, parent, &rootReturn, &parentReturn, &children, &count)) {
            return std::nullopt;
        }
        std::unique_ptr<Window, int (*)(void*)> owned(children, XFree);
        for (unsigned i = 0; i < count; ++i) {
            if (WindowPid(children[i]) == pid && Viewable(children[i])) {
                return children[i];
            }
        }
        // Below the root, the window manager's frames hold the clients.
        if (depth < 2) {
            for (unsigned i = 0; i < count; ++i) {
                if (auto found = Find(children[i], pid, depth + 1)) {
                    return found;
                }
            }
        }
        return std::nullopt;
    }

    long WindowPid(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data != nullptr) {
            if (format == 32 && items == 1) {
                pid = *reinterpret_cast<long*>(data);
            }
            XFree(data);
        }
        return pid;
    }

    bool Viewable(Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_, window, &attributes) &&
               attributes.map_state == IsViewable;
    }

    ::Display* display_;
    Window root_;
    Atom pidAtom_;
    int damageEvent_ = 0;
    Damage damage_;
};

// Whether the cell's interior shows a text: enough pixels that differ from its
// most common colour, the background.
bool CellHasText(const std::vector<std::uint32_t>& column, int row) {
    std::map<std::uint32_t, int> counts;
    std::vector<std::uint32_t> interior;
    const int top = row * kRowHeight + kCellInset;
    for (int y = top; y < top + kRowHeight - 2 * kCellInset; ++y) {
        for (int x = kCellInset; x < kValueColumn.width - kCellInset; ++x) {
            const std::uint32_t pixel =
                column[static_cast<std::size_t>(y * kValueColumn.width + x)];
            interior.push_back(pixel);
            ++counts[pixel];
        }
    }
    const auto background =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto ink = static_cast<int>(interior.size()) - background->second;
    return ink >= 12;
}

struct Frame {
    std::int64_t time;
    long hwmKib;
    long anonKib;
    long fileKib;
    long minorFaults;
    std::vector<std::uint32_t> label;
    bool valuesShown;
};

pid_t Start(char** argv) {
    const pid_t pid = fork();
    if (pid < 0) {
        Fail("fork failed");
    }
    if (pid == 0) {
        execv(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

void End(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    int idleSeconds = 0;
    const char* atFrame = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--idle") == 0) {
        idleSeconds = std::atoi(argv[2]);
        first = 3;
    } else if (argc > 2 && std::strcmp(argv[1], "--at-frame") == 0) {
        atFrame = argv[2];
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr,
                     "usage: %s [--idle SECONDS | --at-frame COMMAND] PROGRAM [ARGUMENT...]\n",
                     argv[0]);
        return 2;
    }
    XSession display;
    const std::int64_t start = Now();
    const pid_t pid = Start(argv + first);

    std::optional<Window> window;
    std::vector<Frame> frames;
    std::optional<std::int64_t> shownAt;
    while (!shownAt || Now() - *shownAt < kSettleNs) {
        const std::int64_t left =
            shownAt ? kSettleNs - (Now() - *shownAt) : kPatienceNs - (Now() - start);
        if (left <= 0) {
            break;
        }
        if (!display.WaitForDamage(left)) {
            continue;
        }
        Frame frame{Now(),
                    StatusKib(pid, "VmHWM"),
                    StatusKib(pid, "RssAnon"),
                    StatusKib(pid, "RssFile"),
                    MinorFaults(pid),
                    {},
                    false};
        if (!window) {
            window = display.FindWindow(pid);
            if (!window) {
                continue;
            }
        }
        const auto origin = display.Origin(*window);
        frame.label = display.Pixels(origin, kLabel);
        const std::vector<std::uint32_t> column = display.Pixels(origin, kValueColumn);
        if (column.empty() || frame.label.empty()) {
            continue;
        }
        frame.valuesShown = true;
        for (int row = 1; row <= 6; ++row) {
            frame.valuesShown = frame.valuesShown && CellHasText(column, row);
        }
        if (frame.valuesShown && !shownAt) {
            shownAt = frame.time;
        }
        frames.push_back(std::move(frame));
        if (shownAt && atFrame != nullptr) {
            const std::string command = std::string(atFrame) + " " + std::to_string(pid);
            if (std::system(command.c_str()) != 0) {
                End(pid);
                Fail("at the frame, " + command + " failed");
            }
            break;
        }
    }
    if (!shownAt) {
        End(pid);
        Fail(window ? "the window never showed its values" : "the program showed no window");
    }
    // The first frame with the texts and the caption that stays.
    const std::vector<std::uint32_t>& caption = frames.back().label;
    const auto stamped = std::find_if(frames.begin(), frames.end(), [&](const Frame& frame) {
        return frame.valuesShown && frame.label == caption;
    });
    if (std::getenv("PLOREX_FIRST_FRAME_TRACE") != nullptr) {
        for (const Frame& frame : frames) {
            std::fprintf(stderr, "frame at %.3f ms: values %s, caption %s%s\n",
                         static_cast<double>(frame.time - start) / 1e6,
                         frame.valuesShown ? "shown" : "not shown",
                         frame.label == caption ? "final" : "other",
                         &frame == &*stamped ? "  <- stamped" : "");
        }
    }
    std::printf("startup_ms=%.3f hwm_kib=%ld anon_kib=%ld file_kib=%ld minflt=%ld",
                static_cast<double>(stamped->time - start) / 1e6, stamped->hwmKib, stamped->anonKib,
                stamped->fileKib, stamped->minorFaults);
    if (idleSeconds > 0) {
        const std::int64_t runBefore = RunTimeNs(pid);
        const long ticksBefore = CpuTicks(pid);
        sleep(static_cast<unsigned>(idleSeconds));
        std::printf(" idle_cpu_ms=%.3f idle_ticks=%ld",
                    static_cast<double>(RunTimeNs(pid) - runBefore) / 1e6,
                    CpuTicks(pid) - ticksBefore);
    }
    std::printf("\n");
    End(pid);
    return 0;
}
