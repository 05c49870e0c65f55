/*
 * Moves values between a dialog's controls and variables: with m_save set the controls are read
 * into the values, otherwise the values are written to the controls. Each exchange finds its
 * control through Control, which reports a missing id, records it in m_missing and calls a
 * process-wide hook, then the exchange returns true so one absent control does not fail the rest.
 * Int and UInt parse and range-check when saving and, on bad input, Refuse the control and return
 * false.
 */
#include "framework/win/DataExchange.h"

#include "framework/win/Window.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace {
// The hook is process-wide; this lock guards replacing and copying it.
std::mutex& HookLock() {
    static std::mutex lock;
    return lock;
}
CDataExchange::MissingControlHook& Hook() {
    static CDataExchange::MissingControlHook hook;
    return hook;
}

// Blanks around a number are allowed; the digits between them are the caller's.
void TrimBlanks(const std::string& text, size_t& begin, size_t& end) {
    begin = 0;
    end = text.size();
    // Only spaces and tabs are trimmed; begin equal to end means blank text.
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
}

bool IsRadioButton(HWND hwnd) {
    char name[16] = {};
    ::GetClassNameA(hwnd, name, sizeof(name));
    // Only Button-class windows with a radio style count.
    if (lstrcmpiA(name, "Button") != 0)
        return false;
    LONG_PTR type = ::GetWindowLongPtrA(hwnd, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

std::vector<HWND> RadioGroup(HWND first) {
    std::vector<HWND> group;
    // Walks the following siblings from `first` and stops at the first window that is no radio or
    // starts a new WS_GROUP.
    for (HWND hwnd = first; hwnd && IsRadioButton(hwnd); hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        if (hwnd != first && (::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_GROUP))
            break;
        group.push_back(hwnd);
    }
    return group;
}
} // namespace

CDataExchange::MissingControlHook CDataExchange::SetMissingControlHook(MissingControlHook hook) {
    std::lock_guard<std::mutex> guard(HookLock());
    // The previous hook is returned so a caller can put it back.
    MissingControlHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

HWND CDataExchange::Control(int id) {
    HWND control = ::GetDlgItem(m_dialog, id);
    if (control)
        return control;
    // Recorded so callers such as Check(bool) can tell the control was missing.
    m_missing.push_back(id);
    char line[160];
    std::snprintf(line, sizeof(line),
                  "Glimmerpost: data exchange of dialog %p names control %d, which it lacks\n",
                  static_cast<void*>(m_dialog), id);
    ::OutputDebugStringA(line);
    MissingControlHook hook;
    {
        std::lock_guard<std::mutex> guard(HookLock());
        // Copied under the lock and called outside it, so the hook may itself call
        // SetMissingControlHook without deadlock.
        hook = Hook();
    }
    if (hook)
        hook(m_dialog, id);
    return nullptr;
}

bool CDataExchange::ParseUInt(const std::string& text, unsigned& value) {
    size_t i = 0;
    size_t end = 0;
    TrimBlanks(text, i, end);
    if (i == end)
        return false;
    unsigned long long number = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + static_cast<unsigned>(text[i] - '0');
        // Checked after every digit, so the value stays far inside 64 bits; '4294967296' fails on
        // its last digit.
        if (number > UINT_MAX)
            return false;
    }
    value = static_cast<unsigned>(number);
    return true;
}

bool CDataExchange::ParseInt(const std::string& text, int& value) {
    size_t i = 0;
    size_t end = 0;
    TrimBlanks(text, i, end);
    bool negative = false;
    // One leading sign is accepted, '+' or '-'.
    if (i < end && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == end)
        return false;
    long long number = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
        // One above INT_MAX passes here so '-2147483648' reaches INT_MIN after negation;
        // '2147483648' without a minus then fails the range test.
        if (number > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        number = -number;
    if (number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

void CDataExchange::Refuse(int id) const {
    ::MessageBeep(MB_ICONEXCLAMATION);
    HWND control = ::GetDlgItem(m_dialog, id);
    if (!control)
        return;
    ::SetFocus(control);
    ::SendMessageA(control, EM_SETSEL, 0, -1);
}

bool CDataExchange::Text(int id, std::string& value) {
    HWND control = Control(id);
    if (!control)
        return true;
    if (m_save)
        value = CWindow(control).GetWindowText();
    else
        ::SetWindowTextA(control, value.c_str());
    return true;
}

bool CDataExchange::Int(int id, int& value, int minimum, int maximum) {
    HWND control = Control(id);
    if (!control)
        return true;
    // Loading writes the value without checking the limits; only saving validates.
    if (!m_save) {
        ::SetWindowTextA(control, std::to_string(value).c_str());
        return true;
    }
    int read = 0;
    // Unparsable text or a value outside [minimum, maximum] refuses the control and leaves `value`
    // unchanged.
    if (!ParseInt(CWindow(control).GetWindowText(), read) || read < minimum || read > maximum) {
        Refuse(id);
        return false;
    }
    value = read;
    return true;
}

bool CDataExchange::UInt(int id, unsigned& value, unsigned minimum, unsigned maximum) {
    HWND control = Control(id);
    if (!control)
        return true;
    if (!m_save) {
        ::SetWindowTextA(control, std::to_string(value).c_str());
        return true;
    }
    unsigned read = 0;
    // As in Int, but any sign makes the text unparsable.
    if (!ParseUInt(CWindow(control).GetWindowText(), read) || read < minimum || read > maximum) {
        Refuse(id);
        return false;
    }
    value = read;
    return true;
}

bool CDataExchange::Check(int id, int& value) {
    HWND control = Control(id);
    if (!control)
        return true;
    if (m_save) {
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
        return true;
    }
    // A stored value that is no button state (a damaged or foreign record) shows unchecked.
    int state = value == BST_CHECKED || value == BST_INDETERMINATE ? value : BST_UNCHECKED;
    ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(state), 0);
    return true;
}

bool CDataExchange::Check(int id, bool& value) {
    int state = value ? BST_CHECKED : BST_UNCHECKED;
    // Comparing m_missing before and after shows whether the control existed; if not, `value`
    // keeps its old value instead of turning false.
    size_t missingBefore = m_missing.size();
    Check(id, state);
    if (m_save && m_missing.size() == missingBefore)
        value = state == BST_CHECKED;
    return true;
}

bool CDataExchange::Selection(int id, int& value, UINT getMessage, UINT setMessage,
                              UINT countMessage) {
    HWND control = Control(id);
    if (!control)
        return true;
    if (m_save) {
        LRESULT selected = ::SendMessageA(control, getMessage, 0, 0);
        // No selection, a negative answer, saves as -1.
        value = selected < 0 ? -1 : static_cast<int>(selected);
        return true;
    }
    LRESULT count = ::SendMessageA(control, countMessage, 0, 0);
    // An index outside the items gives -1, which clears the selection.
    WPARAM index =
        value >= 0 && value < count ? static_cast<WPARAM>(value) : static_cast<WPARAM>(-1);
    ::SendMessageA(control, setMessage, index, 0);
    return true;
}

bool CDataExchange::ComboIndex(int id, int& value) {
    return Selection(id, value, CB_GETCURSEL, CB_SETCURSEL, CB_GETCOUNT);
}

bool CDataExchange::ListIndex(int id, int& value) {
    return Selection(id, value, LB_GETCURSEL, LB_SETCURSEL, LB_GETCOUNT);
}

bool CDataExchange::Radio(int firstId, int& value) {
    HWND first = Control(firstId);
    if (!first)
        return true;
    std::vector<HWND> group = RadioGroup(first);
    if (m_save) {
        // Saves -1 when no radio of the group is checked, otherwise the group position of the
        // first checked one.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i) {
            if (::SendMessageA(group[i], BM_GETCHECK, 0, 0) == BST_CHECKED) {
                value = static_cast<int>(i);
                break;
            }
        }
        return true;
    }
    for (size_t i = 0; i < group.size(); ++i)
        ::SendMessageA(group[i], BM_SETCHECK,
                       static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED, 0);
    return true;
}
