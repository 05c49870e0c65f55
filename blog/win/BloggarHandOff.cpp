/*
 * Hands a post to an outside editor: its install folder is read from the current user's registry,
 * the title and body are written to a temp.post file in that folder, and the editor's program is
 * started on that file. Each step that fails stops the hand-off, and the optional outcome says
 * which step it was.
 */
#include "blog/BlogPosting.h"

#include <windows.h>

#include <shellapi.h>

namespace {

const char kBloggarKey[] = "Software\\VB and VBA Program Settings\\Bloggar";

// Empty when the key or the value is missing or the value is not a string; a value too long for
// the buffer fails the query and also gives empty.
std::string BloggarInstallPath() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kBloggarKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    char buffer[1025] = {};
    DWORD type = 0;
    DWORD size = sizeof buffer - 1;
    const LONG status = RegQueryValueExA(key, "InstallPath", nullptr, &type,
                                         reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string();
    // A terminator goes right after the bytes read, whether or not the value held one: a value
    // read as 12 bytes ends at buffer[12].
    buffer[size < sizeof buffer ? size : sizeof buffer - 1] = '\0';
    return buffer;
}

bool WriteAll(HANDLE file, const std::string& text) {
    DWORD written = 0;
    // Empty text counts as written without calling WriteFile, and a short write counts as a
    // failure.
    return text.empty() ||
           (WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size());
}

} // namespace

bool HandPostToBloggar(const std::string& title, const std::string& body, BloggarHandOff* outcome) {
    const auto fail = [outcome](BloggarHandOff why) {
        if (outcome)
            *outcome = why;
        return false;
    };
    const std::string folder = BloggarInstallPath();
    if (folder.empty())
        return fail(BloggarHandOff::NotInstalled);
    const std::string postFile = folder + "\\temp.post";
    HANDLE file = CreateFileA(postFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return fail(BloggarHandOff::NotWritten);
    bool written = true;
    if (!title.empty())
        written = WriteAll(file, "<title>" + title + "</title>");
    written = written && WriteAll(file, body);
    // The close is evaluated first, so the handle is released even after a failed write.
    written = CloseHandle(file) && written;
    if (!written)
        return fail(BloggarHandOff::NotWritten);
    const std::string program = folder + "\\wbloggar.exe";
    // Quoted so that a folder path with spaces stays one argument.
    const std::string argument = "\"" + postFile + "\"";
    // Above 32 is success; anything else means the editor did not start with the entry.
    const INT_PTR started = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, nullptr, program.c_str(), argument.c_str(), nullptr, SW_SHOWNORMAL));
    if (started <= 32)
        return fail(BloggarHandOff::NotStarted);
    if (outcome)
        *outcome = BloggarHandOff::Handed;
    return true;
}
