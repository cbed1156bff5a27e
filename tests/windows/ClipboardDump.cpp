// Writes the CF_DIB block on the Windows clipboard to a file, as any other
// program would find it there: scripts/windows-viewer compares it with the
// picture the viewer copied. Exit status 1 when there is no CF_DIB.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2 || !OpenClipboard(nullptr)) {
        return 2;
    }
    int status = 1;
    if (HANDLE data = GetClipboardData(CF_DIB)) {
        const void* p = GlobalLock(data);
        if (FILE* f = p != nullptr ? std::fopen(argv[1], "wb") : nullptr) {
            const size_t size = GlobalSize(data);
            status = std::fwrite(p, 1, size, f) == size && std::fclose(f) == 0 ? 0 : 1;
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return status;
}
