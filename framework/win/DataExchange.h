#pragma once
// Data exchange between a dialog's controls and its members: one table serves both
// directions. Load (save = false) fills the controls; save (save = true) reads them back and
// validates. A refused value beeps, puts the focus on the control and stops the exchange, so
// the dialog stays open. A control the dialog does not have is a fault of the table: it is
// reported (debug output and the missing-control hook) and the exchange goes on with the
// other entries.
//
//   BEGIN_DDX_MAP(CMyDialog)
//       DDX_TEXT(IDC_NAME, m_name)
//       DDX_INT_RANGE(IDC_PERIOD, m_period, 1, 1440)
//       DDX_UINT(IDC_PORT, m_port)
//       DDX_CHECK(IDC_ENABLED, m_enabled)
//       DDX_RADIO(IDC_FIRST_CHOICE, m_choice)
//       DDX_COMBO_INDEX(IDC_KIND, m_kind)
//       DDX_LIST_INDEX(IDC_FEEDS, m_feed)
//   END_DDX_MAP()
#include <windows.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

class CDataExchange {
public:
    CDataExchange(HWND dialog, bool save) : m_dialog(dialog), m_save(save) {}
    bool IsSaving() const { return m_save; }

    // Each returns false only when the value is refused (save) and the exchange must stop.
    bool Text(int id, std::string& value);
    // Signed decimal integer; refused when it does not read as one or lies outside the range.
    bool Int(int id, int& value, int minimum = INT_MIN, int maximum = INT_MAX);
    // Unsigned decimal integer (no sign allowed); refused like Int.
    bool UInt(int id, unsigned& value, unsigned minimum = 0, unsigned maximum = UINT_MAX);
    bool Check(int id, bool& value);
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; any other value shows unchecked.
    bool Check(int id, int& value);
    // The index of the checked button in the radio group that starts at `firstId` (the group
    // runs through the following sibling radio buttons up to the next WS_GROUP); -1 for none.
    bool Radio(int firstId, int& value);
    // The selected entry of a combo box or a list box (single selection); -1 for none. An
    // index past the entries loads as no selection.
    bool ComboIndex(int id, int& value);
    bool ListIndex(int id, int& value);

    // Controls the table named that the dialog does not have, in the order met.
    const std::vector<int>& MissingControls() const { return m_missing; }

    // Beeps and puts the focus on the control (selecting an edit control's text).
    void Refuse(int id) const;
    // Reads a signed decimal integer with optional blanks around it; false when the text is
    // not one or does not fit an int.
    static bool ParseInt(const std::string& text, int& value);
    // The same for an unsigned one: digits only, with optional blanks around them.
    static bool ParseUInt(const std::string& text, unsigned& value);

    // Hears of every missing control (after the debug output); returns the previous hook.
    using MissingControlHook = std::function<void(HWND dialog, int id)>;
    static MissingControlHook SetMissingControlHook(MissingControlHook hook);

private:
    // The control, or none after reporting it missing.
    HWND Control(int id);
    bool Selection(int id, int& value, UINT getMessage, UINT setMessage, UINT countMessage);

    HWND m_dialog;
    bool m_save;
    std::vector<int> m_missing;
};

#define BEGIN_DDX_MAP(theClass)                                                                    \
public:                                                                                            \
    bool DoDataExchange(bool save = false) {                                                       \
        CDataExchange ddx(m_hWnd, save);

#define DDX_TEXT(id, member)                                                                       \
    if (!ddx.Text(id, member))                                                                     \
        return false;
#define DDX_INT(id, member)                                                                        \
    if (!ddx.Int(id, member))                                                                      \
        return false;
#define DDX_INT_RANGE(id, member, minimum, maximum)                                                \
    if (!ddx.Int(id, member, minimum, maximum))                                                    \
        return false;
#define DDX_UINT(id, member)                                                                       \
    if (!ddx.UInt(id, member))                                                                     \
        return false;
#define DDX_UINT_RANGE(id, member, minimum, maximum)                                               \
    if (!ddx.UInt(id, member, minimum, maximum))                                                   \
        return false;
#define DDX_CHECK(id, member)                                                                      \
    if (!ddx.Check(id, member))                                                                    \
        return false;
#define DDX_RADIO(firstId, member)                                                                 \
    if (!ddx.Radio(firstId, member))                                                               \
        return false;
#define DDX_COMBO_INDEX(id, member)                                                                \
    if (!ddx.ComboIndex(id, member))                                                               \
        return false;
#define DDX_LIST_INDEX(id, member)                                                                 \
    if (!ddx.ListIndex(id, member))                                                                \
        return false;

#define END_DDX_MAP()                                                                              \
    return true;                                                                                   \
    }
