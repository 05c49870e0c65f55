/*
 * Holds the translated strings, menus and dialogs of one language file, looked up by numeric id.
 * LoadFile reads the whole file, LoadText parses it and accepts only a document that ends with its
 * root's closing tag, and Load sorts the root's children into three maps. A repeated id replaces
 * the earlier entry. Loading adds to what is already held, and only Clear empties it.
 * LoadUiString, TranslateDialog and TranslateMenu read the shared instance, and strings missing
 * from it come from the program's string resources.
 */
#include "controls/win/LanguageTable.h"

#include "foundation/FileHandle.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlNode.h"

#include <cstdlib>
#include <vector>

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1; // lower-case digits are not part of the file format
}

// Turns "%XX" with two upper-case hex digits into that byte, so "%41" becomes "A". A lone "%", a
// "%4" at the end or a "%4g" is kept as it stands; the i + 2 check makes sure both digits exist
// before they are read.
std::string PercentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}
bool EndsWithRoot(const std::string& text, const std::string& rootName) {
    size_t end = text.size();
    // Trailing spaces, tabs, line ends and NULs are skipped before the tag is compared, so a text
    // ending in "</Language>" plus "\r\n", with the root "language", matches.
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' ||
                       text[end - 1] == '\n' || text[end - 1] == '\0'))
        --end;
    // An empty root ("<language/>") holds nothing to load either. Names are lower-cased by
    // the parser, so the closing tag is compared without case.
    const std::string close = "</" + rootName + ">";
    if (end < close.size())
        return false;
    for (size_t i = 0; i < close.size(); ++i) {
        char c = text[end - close.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != close[i])
            return false;
    }
    return true;
}
} // namespace

CLanguageTable& CLanguageTable::Instance() {
    // Built on the first call; every caller shares this one table.
    static CLanguageTable table;
    return table;
}

// The pointer stays valid until that entry is replaced or the table is cleared.
const std::string* CLanguageTable::FindString(int id) const {
    auto found = m_strings.find(id);
    return found == m_strings.end() ? nullptr : &found->second;
}

const CDialogTranslation* CLanguageTable::FindDialog(int id) const {
    auto found = m_dialogs.find(id);
    return found == m_dialogs.end() ? nullptr : found->second.get();
}

const CMenuTranslation* CLanguageTable::FindMenu(int id) const {
    auto found = m_menus.find(id);
    return found == m_menus.end() ? nullptr : found->second.get();
}

int CLanguageTable::ReadId(const XML::Node& element) {
    // A missing value gives 0, and callers skip entries whose id is 0.
    return element.GetAttributeInt("value", 0);
}

std::string CLanguageTable::ReadText(const XML::Node& element) {
    return PercentDecode(element.GetAttribute("text"));
}

void CLanguageTable::ReadStrings(const XML::Node& element) {
    const XML::ChildList* children = element.GetChildren();
    if (!children)
        return;
    for (const auto& child : *children) {
        if (child->GetName() != "string")
            continue;
        // Only "string" children with a nonzero id count; when an id repeats, the last text wins.
        int id = ReadId(*child);
        if (id)
            m_strings[id] = ReadText(*child);
    }
}

bool CLanguageTable::LoadFile(const std::string& path) {
    CFileHandle file;
    if (!file.OpenForRead(path))
        return false;
    // An empty file, one larger than kMaxFileSize, or a failed seek to the start loads nothing.
    const std::int64_t size = file.Size();
    // A language file is a few hundred kilobytes; anything huge is not one.
    if (size <= 0 || size > kMaxFileSize || file.Seek(0) != 0)
        return false;
    std::string text(static_cast<size_t>(size), '\0');
    size_t total = 0;
    // Read may return less than was asked, so it loops. A zero-length read stops early and the
    // text is cut to what arrived; the root check in LoadText then judges that shorter text.
    while (total < text.size()) {
        size_t done = 0;
        if (!file.Read(&text[total], text.size() - total, done))
            return false;
        if (done == 0)
            break;
        total += done;
    }
    text.resize(total);
    return LoadText(text);
}

bool CLanguageTable::LoadText(const std::string& text) {
    XML::Document document;
    try {
        // A null root means the parser found no document.
        if (document.Parse(text)->IsNull())
            return false;
    } catch (...) {
        // Malformed: the interface stays in the built-in language.
        return false;
    }
    // The parser keeps what it read of a cut document; half a file would relabel half the
    // interface (and a menu cut mid-list by position), so only a whole document is taken.
    if (!EndsWithRoot(text, document.GetRoot()->GetName()))
        return false;
    return Load(*document.GetRoot());
}

bool CLanguageTable::Load(const XML::Node& root) {
    const XML::ChildList* children = root.GetChildren();
    // A root without children has nothing to load. Child names other than strings, menu and dialog
    // are ignored.
    if (!children || children->empty())
        return false;
    for (const auto& child : *children) {
        const std::string& name = child->GetName();
        if (name == "strings") {
            ReadStrings(*child);
        } else if (name == "menu") {
            int id = ReadId(*child);
            if (!id)
                continue;
            auto menu = std::make_unique<CMenuTranslation>();
            menu->Read(*child);
            m_menus[id] = std::move(menu);
        } else if (name == "dialog") {
            int id = ReadId(*child);
            if (!id)
                continue;
            auto dialog = std::make_unique<CDialogTranslation>();
            dialog->Read(*child);
            m_dialogs[id] = std::move(dialog);
        }
    }
    // Returns true once the root had children, even if none of them was a known kind.
    return true;
}

void CLanguageTable::Clear() {
    m_menus.clear();
    m_strings.clear();
    m_dialogs.clear();
}

std::string LoadResourceString(int id) {
    // String resource ids are 16-bit, so an id outside 0 to 0xFFFF cannot name a resource.
    if (id < 0 || id > 0xFFFF)
        return std::string();
    // Asked for a zero-sized buffer, LoadStringW points into the resource itself, so texts of
    // any length come back whole.
    const wchar_t* text = nullptr;
    // The returned length counts UTF-16 units, and the resource text need not end in a null, so
    // the length is passed on explicitly.
    int length = ::LoadStringW(::GetModuleHandleA(nullptr), static_cast<UINT>(id),
                               reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return std::string();
    // The first call measures the size in bytes in the ANSI code page; the second converts into a
    // buffer of exactly that size.
    int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string result(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, length, &result[0], bytes, nullptr, nullptr);
    return result;
}

std::string LoadUiString(int id) {
    // A translated text wins; otherwise the resource is used, or an empty string when neither has
    // the id.
    if (const std::string* text = CLanguageTable::Instance().FindString(id))
        return *text;
    return LoadResourceString(id);
}

void TranslateDialog(HWND dialog, int dialogId) {
    // A null handle or an id of 0 does nothing, and an id without a translation leaves the dialog
    // unchanged.
    if (!dialog || !dialogId)
        return;
    if (const CDialogTranslation* translation = CLanguageTable::Instance().FindDialog(dialogId))
        translation->Apply(dialog);
}

void TranslateMenu(HMENU menu, int menuId) {
    // Works the same way for menus: a null handle, an id of 0 or an id without a translation
    // leaves the menu unchanged.
    if (!menu || !menuId)
        return;
    if (const CMenuTranslation* translation = CLanguageTable::Instance().FindMenu(menuId))
        translation->Apply(menu);
}
