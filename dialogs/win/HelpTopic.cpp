/*
 * Builds the path to the program's help file and opens it at a topic or at its contents, through a
 * runner set by SetHelpRunner when there is one, otherwise through HtmlHelpA from hhctrl.ocx.
 */
#include "dialogs/win/HelpTopic.h"

#include "foundation/Environment.h"

#include <windows.h>

#include <utility>

std::string HelpTopicPath(const std::string& programFolder, const std::string& topic) {
    std::string folder = programFolder;
    // The separator is added only when missing: "C:\Prog" and "C:\Prog\" both give
    // "C:\Prog\glimmerpost.chm" plus the topic, and an empty folder gives the bare file name.
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder + "glimmerpost.chm" + topic;
}

namespace {

std::function<void(HWND, const std::string&, UINT)>& Runner() {
    static std::function<void(HWND, const std::string&, UINT)> runner;
    return runner;
}

void RunHtmlHelp(const std::string& topic, UINT command, HWND owner = nullptr) {
    const std::string path = HelpTopicPath(GetModuleFolder(), topic);
    if (Runner()) {
        Runner()(owner, path, command);
        return;
    }
    using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
    // Loaded once, on the first call without a runner; if loading fails the handle stays null and
    // every later call returns without showing anything.
    static HMODULE library = ::LoadLibraryA("hhctrl.ocx");
    if (!library)
        return;
    auto help = reinterpret_cast<HtmlHelpFn>(
        reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpA")));
    if (!help)
        return;
    help(owner, path.c_str(), command, 0);
}

} // namespace

void OpenHelpTopic(const std::string& topic, HWND owner) {
    RunHtmlHelp(topic, 0, owner); // HH_DISPLAY_TOPIC
}

void SetHelpRunner(std::function<void(HWND owner, const std::string& path, UINT command)> run) {
    Runner() = std::move(run);
}

void OpenHelpContents() {
    RunHtmlHelp(std::string(), 1); // HH_DISPLAY_TOC
}
