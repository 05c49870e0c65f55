/*
 * Loads RICHED20.DLL once through a function-local static and frees it when that static is
 * destroyed at process exit.
 */
#include "dialogs/win/RichEditLibrary.h"

#include <windows.h>

namespace {

// Owns the module handle for the rest of the process.
class CRichEditModule {
public:
    // A failed load leaves m_module null, which Loaded reports.
    CRichEditModule() : m_module(::LoadLibraryA("RICHED20.DLL")) {}
    ~CRichEditModule() {
        if (m_module)
            ::FreeLibrary(m_module);
    }
    // Copying is removed so that the handle can be freed only once.
    CRichEditModule(const CRichEditModule&) = delete;
    CRichEditModule& operator=(const CRichEditModule&) = delete;
    bool Loaded() const { return m_module != nullptr; }

private:
    HMODULE m_module;
};

} // namespace

bool EnsureRichEditLibrary() {
    // Built on the first call only, so later calls never retry a failed load.
    static CRichEditModule module;
    return module.Loaded();
}
