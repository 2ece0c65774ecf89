// Taps a window through XTest (input as the X server gets it from a real mouse) and says when:
// "tap sent at NS" on stdout, NS on CLOCK_MONOTONIC, for each press. Used by bench/latency.sh with
// the game and the floor, which report when the frame drawn after the press was presented.
//
//   pictavo_tap_injector WINDOW_NAME X Y TAPS
//
// Each tap: the pointer goes to X,Y in the window, the button goes down, and 150 ms later the pointer
// moves to the window's corner before the button comes up (so a button pressed shows its pressed look
// but is not clicked and the screen stays the same for the next tap).
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

// libXtst is on the machine without its header: these are its declarations.
extern "C" {
int XTestFakeMotionEvent(Display*, int screen, int x, int y, unsigned long delay);
int XTestFakeButtonEvent(Display*, unsigned int button, int isPress, unsigned long delay);
}

namespace {
long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

Window FindNamed(Display* d, Window w, const char* name) {
    char* found = nullptr;
    if (XFetchName(d, w, &found) && found) {
        const bool same = std::strcmp(found, name) == 0;
        XFree(found);
        if (same) return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window hit = 0;
    for (unsigned int i = 0; i < count && !hit; ++i) hit = FindNamed(d, children[i], name);
    if (children) XFree(children);
    return hit;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s WINDOW_NAME X Y TAPS\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "tap_injector: no display\n");
        return 1;
    }
    // Windows come and go while the tree is walked (SDL makes short-lived ones): not an error here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), taps = std::atoi(argv[4]);
    Window window = 0;
    for (int tries = 0; tries < 200 && !window; ++tries) {
        window = FindNamed(d, DefaultRootWindow(d), argv[1]);
        if (!window) usleep(20000);
    }
    if (!window) {
        std::fprintf(stderr, "tap_injector: no window named %s\n", argv[1]);
        return 1;
    }
    usleep(1000000); // the window is mapped and has drawn its first frames
    for (int i = 0; i < taps; ++i) {
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(d, -1, rx, ry, 0);
        XSync(d, False);
        usleep(100000);
        const long long sent = MonotonicNs();
        XTestFakeButtonEvent(d, 1, True, 0);
        XFlush(d);
        std::printf("tap sent at %lld\n", sent);
        std::fflush(stdout);
        usleep(150000);
        XTranslateCoordinates(d, window, DefaultRootWindow(d), 1, 1, &rx, &ry, &child);
        XTestFakeMotionEvent(d, -1, rx, ry, 0);
        XTestFakeButtonEvent(d, 1, False, 0);
        XSync(d, False);
        usleep(150000);
    }
    XCloseDisplay(d);
    return 0;
}
