/*
 * LoadModule opens the library, BindExports looks up the marker and the entry points, and CallLoad
 * runs load. Each remaining method calls one export and guards against a missing one. RunUpdate
 * and GetOptionsData turn the plug-in's buffer protocol into strings by asking for a length and
 * calling again with a buffer that holds it.
 */
#include "columns/PluginInfo.h"

#include <algorithm>
#include <vector>

namespace {

// A missing export gives a null pointer of the wanted type.
template <typename Fn> Fn Bind(PluginModuleHandle module, const char* name) {
    return reinterpret_cast<Fn>(FindPluginExport(module, name));
}

// The length of a text the plug-in put into a buffer of `size` characters plus the
// terminator: the host ends the buffer itself, so a plug-in that forgot to cannot make us
// read past it.
std::string TextOfBuffer(std::vector<char>& buffer, int size) {
    // The buffer has size + 1 places, so the last one always holds a zero, and the text ends at
    // the first zero byte, after at most size bytes.
    buffer[static_cast<std::size_t>(size)] = '\0';
    return std::string(buffer.data());
}

} // namespace

CPluginInfo::~CPluginInfo() {
    ClosePluginModule(m_module);
}

bool CPluginInfo::LoadModule(const std::string& path, unsigned flags) {
    if (m_module) {
        ClosePluginModule(m_module);
        m_module = nullptr;
    }
    m_module = OpenPluginModule(path, flags);
    return m_module != nullptr;
}

bool CPluginInfo::BindExports() {
    // RSSPlugin is only a marker, and its address is not kept. menustring, viewmode, prologue,
    // pattern, epilogue and icon are optional; the other eight entry points must be present.
    if (!m_module || !FindPluginExport(m_module, "RSSPlugin"))
        return false;
    m_load = Bind<PluginBoolFn>(m_module, "load");
    m_unload = Bind<PluginVoidFn>(m_module, "unload");
    m_name = Bind<PluginTextFn>(m_module, "name");
    m_description = Bind<PluginTextFn>(m_module, "description");
    m_update = Bind<PluginUpdateFn>(m_module, "update");
    m_createOptionDialog = Bind<PluginCreateDialogFn>(m_module, "createOptionDialog");
    m_setupOptionsDlg = Bind<PluginSetupOptionsFn>(m_module, "setupOptionsDlg");
    m_getOptionsDlgData = Bind<PluginGetOptionsFn>(m_module, "getOptionsDlgData");
    m_menuString = Bind<PluginTextFn>(m_module, "menustring");
    m_viewMode = Bind<PluginIntFn>(m_module, "viewmode");
    m_prologue = Bind<PluginTextFn>(m_module, "prologue");
    m_pattern = Bind<PluginTextFn>(m_module, "pattern");
    m_epilogue = Bind<PluginTextFn>(m_module, "epilogue");
    m_icon = Bind<PluginIconFn>(m_module, "icon");
    return m_load && m_unload && m_name && m_description && m_update && m_createOptionDialog &&
           m_setupOptionsDlg && m_getOptionsDlgData;
}

bool CPluginInfo::CallLoad() const {
    return m_load && m_load();
}

std::string CPluginInfo::GetName() const {
    const char* text = m_name ? m_name() : nullptr;
    return text ? std::string(text) : std::string();
}

std::string CPluginInfo::GetMenuString() const {
    const char* text = m_menuString ? m_menuString() : nullptr;
    if (!text || !*text)
        return GetName();
    return text;
}

void* CPluginInfo::CreateOptionsPage(void* parent) const {
    return m_createOptionDialog ? m_createOptionDialog(parent) : nullptr;
}

void CPluginInfo::SetupOptions(const std::string& settings, void* page) const {
    if (m_setupOptionsDlg)
        m_setupOptionsDlg(settings.c_str(), static_cast<int>(settings.size()), page);
}

std::string CPluginInfo::GetOptionsData(void* page) const {
    if (!m_getOptionsDlgData)
        return std::string();
    // The first call, with no buffer, asks for the length; a negative answer or one over 16 MB
    // gives the empty text before any buffer is made.
    const int length = m_getOptionsDlgData(page, nullptr, 0);
    if (length < 0 || length > kPluginMaxTextSize)
        return std::string();
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    // Only an answer of 1 to the second call counts as a filled buffer.
    if (m_getOptionsDlgData(page, buffer.data(), length) != 1)
        return std::string();
    return TextOfBuffer(buffer, length);
}

void* CPluginInfo::GetIcon() const {
    return m_icon ? m_icon() : nullptr;
}

int CPluginInfo::Update(const char* settings, int length, char* buffer, int size) const {
    // Without a bound update the call reads as a failure, which makes RunUpdate throw.
    return m_update ? m_update(settings, length, buffer, size) : UpdateFailed;
}

std::string CPluginInfo::RunUpdate(const std::string& settings) const {
    const int settingsLength = static_cast<int>(settings.size());
    int size = kPluginUpdateBufferSize;
    // A source that grows between the length question and the call is asked again, a few
    // times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
        const int result = Update(settings.c_str(), settingsLength, buffer.data(), size);
        // A positive result is taken as the length, capped at size, so 70000 for a 65536 buffer
        // keeps 65536 bytes.
        if (result > 0) {
            // A length beyond the buffer is bounded by it.
            return std::string(buffer.data(), static_cast<std::size_t>(std::min(result, size)));
        }
        if (result != UpdateBufferTooSmall) {
            if (result != UpdateOk)
                throw CPluginUpdateFailed();
            // UpdateOk leaves the length to the terminator the plug-in wrote, bounded by
            // TextOfBuffer.
            return TextOfBuffer(buffer, size);
        }
        // Example: a plug-in that needs 100000 is called again with a 100000 buffer. An answer no
        // larger than the present size, or over 16 MB, throws.
        const int needed = Update(settings.c_str(), settingsLength, nullptr, 0);
        if (needed <= size || needed > kPluginMaxTextSize)
            throw CPluginUpdateFailed();
        size = needed;
    }
    // Three calls that all answer too small throw as well.
    throw CPluginUpdateFailed();
}
