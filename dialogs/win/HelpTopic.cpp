#include "dialogs/win/HelpTopic.h"

#include "foundation/Environment.h"

#include <windows.h>

std::string HelpTopicPath(const std::string& programFolder, const std::string& topic) {
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder + "glimmerpost.chm" + topic;
}

namespace {

void RunHtmlHelp(const std::string& topic, UINT command) {
    using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
    static HMODULE library = ::LoadLibraryA("hhctrl.ocx");
    if (!library)
        return;
    auto help = reinterpret_cast<HtmlHelpFn>(
        reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpA")));
    if (!help)
        return;
    const std::string path = HelpTopicPath(GetModuleFolder(), topic);
    help(nullptr, path.c_str(), command, 0);
}

} // namespace

void OpenHelpTopic(const std::string& topic) {
    RunHtmlHelp(topic, 0); // HH_DISPLAY_TOPIC
}

void OpenHelpContents() {
    RunHtmlHelp(std::string(), 1); // HH_DISPLAY_TOC
}
