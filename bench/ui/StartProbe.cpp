// Times a program from its start to the moment a known picture is whole on the
// X screen, looking from outside: it starts the program, then every 2 ms reads
// the screen under each top-level window the window manager lists and looks
// for the picture at 1:1 (a run of pixels from its middle row to find it, a
// grid of pixels over all of it to confirm it). Prints the seconds and the
// processor seconds the program used by then, and ends the program.
//   pelmora-start-probe [--timeout SECONDS] PICTURE -- PROGRAM [ARGUMENT...]
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

extern char** environ;

namespace {

constexpr long kPollNanoseconds = 2'000'000;
constexpr int kRunLength = 24;  // pixels of the middle row that find the picture
constexpr int kGrid = 9;        // points per side that confirm it
constexpr uint32_t kRgb = 0xffffff;

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Window calls on windows that go away meanwhile fail; the next poll looks again.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

struct Point {
    int x, y;
    uint32_t rgb;
};

// What identifies the picture on the screen.
struct Signature {
    int width = 0, height = 0;
    int runX = 0, runY = 0;
    std::vector<uint32_t> run;
    std::vector<Point> grid;
};

Signature SignatureOf(const QImage& loaded) {
    const QImage image = loaded.convertToFormat(QImage::Format_RGB32);
    Signature s;
    s.width = image.width();
    s.height = image.height();
    auto at = [&image](int x, int y) { return static_cast<uint32_t>(image.pixel(x, y)) & kRgb; };
    // The run where the middle row changes colour most often, so that it is
    // found in few places.
    s.runY = s.height / 2;
    const int length = std::min(kRunLength, s.width);
    int best = -1;
    for (int x = 0; x + length <= s.width; ++x) {
        int changes = 0;
        for (int i = 1; i < length; ++i) {
            changes += at(x + i, s.runY) != at(x + i - 1, s.runY) ? 1 : 0;
        }
        if (changes > best) {
            best = changes;
            s.runX = x;
        }
    }
    for (int i = 0; i < length; ++i) {
        s.run.push_back(at(s.runX + i, s.runY));
    }
    for (int j = 0; j < kGrid; ++j) {
        for (int i = 0; i < kGrid; ++i) {
            const int x = i * (s.width - 1) / (kGrid - 1);
            const int y = j * (s.height - 1) / (kGrid - 1);
            s.grid.push_back({x, y, at(x, y)});
        }
    }
    return s;
}

// The screen's pixels in a shared memory segment as large as the screen.
class ScreenReader {
  public:
    explicit ScreenReader(Display* display) : display_(display) {
        const int screen = DefaultScreen(display);
        root_ = RootWindow(display, screen);
        visual_ = DefaultVisual(display, screen);
        depth_ = DefaultDepth(display, screen);
        screenWidth_ = DisplayWidth(display, screen);
        screenHeight_ = DisplayHeight(display, screen);
        const size_t bytes = static_cast<size_t>(screenWidth_) * screenHeight_ * 4;
        shm_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (shm_.shmid < 0) {
            return;
        }
        shm_.shmaddr = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        ok_ = shm_.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display, &shm_) != 0;
        XSync(display, False);
        // The segment goes once both sides let go of it.
        shmctl(shm_.shmid, IPC_RMID, nullptr);
    }
    ~ScreenReader() {
        if (ok_) {
            XShmDetach(display_, &shm_);
            shmdt(shm_.shmaddr);
        }
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    bool Ok() const { return ok_; }
    Window Root() const { return root_; }

    // The screen's rectangle under `window` (clipped to the screen) into
    // `pixels`, one uint32_t a pixel, rows of `width`; false when the window is
    // not on the screen.
    bool Read(Window window, std::vector<uint32_t>& pixels, int& width, int& height) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(display_, window, &a) == 0 || a.map_state != IsViewable) {
            return false;
        }
        int x = 0, y = 0;
        Window child = 0;
        if (XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child) == 0) {
            return false;
        }
        const int left = std::max(0, x), top = std::max(0, y);
        const int right = std::min(screenWidth_, x + a.width);
        const int bottom = std::min(screenHeight_, y + a.height);
        width = right - left;
        height = bottom - top;
        if (width <= 0 || height <= 0) {
            return false;
        }
        XImage* image =
            XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, shm_.shmaddr,
                            &shm_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (image == nullptr) {
            return false;
        }
        const bool read = XShmGetImage(display_, root_, image, left, top, AllPlanes) != 0 &&
                          image->bits_per_pixel == 32;
        if (read) {
            pixels.resize(static_cast<size_t>(width) * height);
            for (int row = 0; row < height; ++row) {
                std::memcpy(&pixels[static_cast<size_t>(row) * width],
                            image->data + static_cast<ptrdiff_t>(row) * image->bytes_per_line,
                            static_cast<size_t>(width) * 4);
            }
        }
        image->data = nullptr;
        XDestroyImage(image);
        return read;
    }

  private:
    Display* display_;
    Window root_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    XShmSegmentInfo shm_{};
    bool ok_ = false;
};

// The top-level windows the window manager lists.
std::vector<Window> ClientWindows(Display* display, Window root) {
    static const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(display, root, list, 0, 1024, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            const auto* ids = reinterpret_cast<const unsigned long*>(data);
            windows.assign(ids, ids + count);
        }
        XFree(data);
    }
    return windows;
}

// Whether the whole picture is in the pixels, at 1:1.
bool Shows(const Signature& s, const std::vector<uint32_t>& pixels, int width, int height) {
    const auto length = static_cast<int>(s.run.size());
    for (int y = s.runY; y + (s.height - s.runY) <= height; ++y) {
        const uint32_t* row = &pixels[static_cast<size_t>(y) * width];
        for (int x = s.runX; x + (s.width - s.runX) <= width; ++x) {
            if ((row[x] & kRgb) != s.run[0]) {
                continue;
            }
            int i = 1;
            while (i < length && (row[x + i] & kRgb) == s.run[static_cast<size_t>(i)]) {
                ++i;
            }
            if (i < length) {
                continue;
            }
            const int left = x - s.runX, top = y - s.runY;
            const bool whole = std::all_of(s.grid.begin(), s.grid.end(), [&](const Point& p) {
                return (pixels[static_cast<size_t>(top + p.y) * width + left + p.x] & kRgb) ==
                       p.rgb;
            });
            if (whole) {
                return true;
            }
        }
    }
    return false;
}

// Starts `command` and watches the screen until the picture shows whole: the
// seconds from the start and the processor seconds the program used by then,
// or nothing and what went wrong.
std::optional<std::pair<double, double>> TimeStart(Display* display, const Signature& signature,
                                                   char** command, double timeout,
                                                   std::string& problem) {
    ScreenReader screen(display);
    if (!screen.Ok()) {
        problem = "the X server shares no memory (MIT-SHM)";
        return std::nullopt;
    }
    std::vector<uint32_t> pixels;
    pid_t pid = 0;
    const double start = Now();
    if (posix_spawnp(&pid, command[0], nullptr, nullptr, command, environ) != 0) {
        problem = std::string("cannot start it: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::optional<double> seen;
    while (!seen && problem.empty()) {
        for (Window window : ClientWindows(display, screen.Root())) {
            int width = 0, height = 0;
            if (screen.Read(window, pixels, width, height) &&
                Shows(signature, pixels, width, height)) {
                seen = Now() - start;
                break;
            }
        }
        if (seen) {
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            problem = "it ended before it showed the picture";
            pid = 0;
        } else if (Now() - start > timeout) {
            problem = "the picture did not show in time";
        }
        const timespec pause{0, kPollNanoseconds};
        nanosleep(&pause, nullptr);
    }
    if (pid == 0 || !seen) {
        if (pid != 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return std::nullopt;
    }
    // Ended at once, so that what it used is counted up to about now.
    kill(pid, SIGKILL);
    rusage used{};
    wait4(pid, nullptr, 0, &used);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return std::pair{*seen, seconds(used.ru_utime) + seconds(used.ru_stime)};
}

int Usage() {
    std::fputs("usage: pelmora-start-probe [--timeout SECONDS] PICTURE -- PROGRAM [ARGUMENT...]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double timeout = 20;
    int arg = 1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--timeout") == 0) {
        timeout = std::atof(argv[arg + 1]);
        arg += 2;
    }
    if (arg + 2 >= argc || std::strcmp(argv[arg + 1], "--") != 0) {
        return Usage();
    }
    const QImage picture(QString::fromLocal8Bit(argv[arg]));
    if (picture.isNull() || picture.width() < 2 || picture.height() < 2) {
        std::fprintf(stderr, "pelmora-start-probe: cannot read the picture %s\n", argv[arg]);
        return 1;
    }
    const Signature signature = SignatureOf(picture);
    char** command = argv + arg + 2;

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("pelmora-start-probe: no X display\n", stderr);
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    std::string problem;
    const auto seen = TimeStart(display, signature, command, timeout, problem);
    XCloseDisplay(display);
    if (!seen) {
        std::fprintf(stderr, "pelmora-start-probe: %s: %s\n", command[0], problem.c_str());
        return 1;
    }
    std::printf("%.4f %.4f\n", seen->first, seen->second);
    return 0;
}
