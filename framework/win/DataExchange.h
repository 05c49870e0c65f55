#pragma once
// Data exchange between a dialog's controls and its members: one table serves both
// directions. Load (save = false) fills the controls; save (save = true) reads them back and
// validates. A refused value beeps, puts the focus on the control and stops the exchange, so
// the dialog stays open.
//
//   BEGIN_DDX_MAP(CMyDialog)
//       DDX_TEXT(IDC_NAME, m_name)
//       DDX_INT_RANGE(IDC_PERIOD, m_period, 1, 1440)
//       DDX_CHECK(IDC_ENABLED, m_enabled)
//       DDX_RADIO(IDC_FIRST_CHOICE, m_choice)
//   END_DDX_MAP()
#include <windows.h>

#include <climits>
#include <string>

class CDataExchange {
public:
    CDataExchange(HWND dialog, bool save) : m_dialog(dialog), m_save(save) {}
    bool IsSaving() const { return m_save; }

    bool Text(int id, std::string& value);
    // Signed decimal integer; refused when it does not read as one or lies outside the range.
    bool Int(int id, int& value, int minimum = INT_MIN, int maximum = INT_MAX);
    bool Check(int id, bool& value);
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    bool Check(int id, int& value);
    // The index of the checked button in the radio group that starts at `firstId` (the group
    // runs through the following sibling radio buttons up to the next WS_GROUP); -1 for none.
    bool Radio(int firstId, int& value);

    // Beeps and puts the focus on the control (selecting an edit control's text).
    void Refuse(int id) const;
    // Reads a signed decimal integer with optional blanks around it; false when the text is
    // not one or does not fit an int.
    static bool ParseInt(const std::string& text, int& value);

private:
    HWND m_dialog;
    bool m_save;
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
#define DDX_CHECK(id, member)                                                                      \
    if (!ddx.Check(id, member))                                                                    \
        return false;
#define DDX_RADIO(firstId, member)                                                                 \
    if (!ddx.Radio(firstId, member))                                                               \
        return false;

#define END_DDX_MAP()                                                                              \
    return true;                                                                                   \
    }
