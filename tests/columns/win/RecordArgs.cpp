// A program the new-item actions' tests start: it writes its command line, then each of its
// arguments on a line of its own, into the file named by GP_RECORD_FILE.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* path = std::getenv("GP_RECORD_FILE");
    if (!path)
        return 1;
    // Written under another name first, so a reader never sees half a record.
    const std::string temp = std::string(path) + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
        return 1;
    std::fprintf(file, "%s\n", GetCommandLineA());
    for (int i = 1; i < argc; ++i)
        std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
    return MoveFileExA(temp.c_str(), path, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
