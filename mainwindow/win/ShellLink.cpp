/*
 * Creates a shell link object, sets every field of the spec on it and saves it through its
 * IPersistFile. IPersistFile takes the path only as wide text.
 */
#include "mainwindow/win/ShellLink.h"

#include "framework/win/ComPtr.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

bool CreateShellLink(const std::string& linkPath, const ShellLinkSpec& spec) {
    ComPtr<IShellLinkA> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(link.Put()))) ||
        !link)
        return false;
    // The setters' results are not checked. Only creation, the interface query, the path
    // conversion and Save decide the return value.
    link->SetPath(spec.target.c_str());
    link->SetArguments(spec.arguments.c_str());
    link->SetWorkingDirectory(spec.workingFolder.c_str());
    link->SetDescription(spec.description.c_str());
    link->SetIconLocation(spec.iconPath.c_str(), spec.iconIndex);
    link->SetShowCmd(spec.showCommand);
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Put()))) ||
        !file)
        return false;
    // Length -1 makes the count include the terminator, so the wide string ends where c_str
    // expects.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return false;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, &wide[0], length);
    return SUCCEEDED(file->Save(wide.c_str(), TRUE));
}
