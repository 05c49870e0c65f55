/*
 * Reads and writes registry string values. A small owner closes each key it opened when the call
 * returns, on every path.
 */
#include "foundation/win/Registry.h"

namespace {

// Owns one HKEY. Out lets RegOpenKeyExA or RegCreateKeyExA write the key straight into it, and the
// destructor closes it when one was opened.
class CRegKey {
public:
    CRegKey() = default;
    ~CRegKey() {
        if (m_key)
            RegCloseKey(m_key);
    }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

} // namespace

bool ReadRegistryString(const std::string& valueName, HKEY hive, const std::string& keyPath,
                        std::string& out) {
    CRegKey key;
    if (RegOpenKeyExA(hive, keyPath.c_str(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS)
        return false;
    // 261 bytes, with size set one below that, leave room for a terminator, so even a full
    // 260-byte value ends in '\0'.
    char buffer[261] = {};
    DWORD type = 0;
    DWORD size = sizeof buffer - 1;
    if (RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return false;
    // A REG_EXPAND_SZ value is returned as stored, with no variables expanded.
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return false;
    // A stored value need not end with a terminator.
    buffer[size < sizeof buffer ? size : sizeof buffer - 1] = '\0';
    out = buffer;
    return true;
}

bool WriteRegistryString(HKEY hive, const std::string& keyPath, const std::string& valueName,
                         const std::string& text) {
    CRegKey key;
    // An existing key is opened; a missing key, and any missing parent keys, are created.
    if (RegCreateKeyExA(hive, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, key.Out(), nullptr) != ERROR_SUCCESS)
        return false;
    // The length counts the terminator, as REG_SZ data expects.
    return RegSetValueExA(key.Get(), valueName.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}
