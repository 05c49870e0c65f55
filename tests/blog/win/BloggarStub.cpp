// Stands in for the outside blog editor: writes the argument it was started with into
// "args.txt" beside itself, through a temporary file so that a reader never sees half of it.
#include <cstdio>
#include <string>
#include <windows.h>

int main(int argc, char** argv) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder = self;
    folder.erase(folder.find_last_of('\\') + 1);
    const std::string temp = folder + "args.tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return 1;
    for (int i = 1; i < argc; ++i)
        std::fprintf(f, "%s%s", i > 1 ? " " : "", argv[i]);
    std::fclose(f);
    return MoveFileA(temp.c_str(), (folder + "args.txt").c_str()) ? 0 : 1;
}
