// Prints the window rectangle, in device pixels, of each visible top-level window
// whose title starts with one of the arguments: "TITLE-PREFIX left top right bottom",
// as another program on the desktop sees them. scripts/windows-viewer checks with
// it where the viewer's windows stand. Exit status 1 when one is not found.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

struct Search {
    const char* prefix;
    bool found;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    char title[256];
    RECT rect;
    if (IsWindowVisible(hwnd) && GetWindowTextA(hwnd, title, sizeof title) > 0 &&
        std::strncmp(title, search->prefix, std::strlen(search->prefix)) == 0 &&
        GetWindowRect(hwnd, &rect)) {
        std::printf("%s %ld %ld %ld %ld\n", search->prefix, rect.left, rect.top, rect.right,
                    rect.bottom);
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    // Rectangles as they are on the screen, not scaled for a program unaware of the scale.
    SetProcessDPIAware();
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        Search search{argv[i], false};
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        if (!search.found) {
            std::printf("%s none\n", argv[i]);
            status = 1;
        }
    }
    return status;
}
