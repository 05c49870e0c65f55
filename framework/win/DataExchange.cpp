#include "framework/win/DataExchange.h"

#include "framework/win/Window.h"

#include <vector>

namespace {
bool IsRadioButton(HWND hwnd) {
    char name[16] = {};
    ::GetClassNameA(hwnd, name, sizeof(name));
    if (lstrcmpiA(name, "Button") != 0)
        return false;
    LONG_PTR type = ::GetWindowLongPtrA(hwnd, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

std::vector<HWND> RadioGroup(HWND first) {
    std::vector<HWND> group;
    for (HWND hwnd = first; hwnd && IsRadioButton(hwnd); hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        if (hwnd != first && (::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_GROUP))
            break;
        group.push_back(hwnd);
    }
    return group;
}
} // namespace

bool CDataExchange::ParseInt(const std::string& text, int& value) {
    size_t i = 0;
    size_t end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == end)
        return false;
    long long number = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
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
    HWND control = ::GetDlgItem(m_dialog, id);
    if (!control)
        return false;
    if (m_save)
        value = CWindow(control).GetWindowText();
    else
        ::SetWindowTextA(control, value.c_str());
    return true;
}

bool CDataExchange::Int(int id, int& value, int minimum, int maximum) {
    HWND control = ::GetDlgItem(m_dialog, id);
    if (!control)
        return false;
    if (!m_save) {
        ::SetWindowTextA(control, std::to_string(value).c_str());
        return true;
    }
    int read = 0;
    if (!ParseInt(CWindow(control).GetWindowText(), read) || read < minimum || read > maximum) {
        Refuse(id);
        return false;
    }
    value = read;
    return true;
}

bool CDataExchange::Check(int id, int& value) {
    HWND control = ::GetDlgItem(m_dialog, id);
    if (!control)
        return false;
    if (m_save)
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    return true;
}

bool CDataExchange::Check(int id, bool& value) {
    int state = value ? BST_CHECKED : BST_UNCHECKED;
    if (!Check(id, state))
        return false;
    if (m_save)
        value = state == BST_CHECKED;
    return true;
}

bool CDataExchange::Radio(int firstId, int& value) {
    HWND first = ::GetDlgItem(m_dialog, firstId);
    if (!first)
        return false;
    std::vector<HWND> group = RadioGroup(first);
    if (m_save) {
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
