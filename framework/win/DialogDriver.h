#pragma once
// Drives dialogs and message boxes in tests, without a person: while a driver lives, every
// dialog that the thread creates is handed to a scripted callback once its modal loop (or
// the test's own loop) runs. The script reads and sets control texts, ticks boxes and presses
// buttons the way a user would. A script may open further dialogs; they are driven too.
#include <windows.h>

#include <functional>
#include <string>

class CDialogDriver {
public:
    class Dialog {
    public:
        Dialog(HWND hwnd, int index) : m_hwnd(hwnd), m_index(index) {}
        HWND Hwnd() const { return m_hwnd; }
        // 0 for the first dialog the driver saw, 1 for the next, ...
        int Index() const { return m_index; }
        bool Exists() const { return ::IsWindow(m_hwnd) != FALSE; }

        std::string Caption() const;
        HWND Item(int id) const { return ::GetDlgItem(m_hwnd, id); }
        bool HasItem(int id) const { return Item(id) != nullptr; }
        std::string Text(int id) const;
        void SetText(int id, const std::string& text) const;
        bool IsChecked(int id) const;
        void SetCheck(int id, bool checked) const;
        // Presses a button: check boxes and radio buttons change state as under the mouse,
        // then the dialog gets the button's click notification.
        void Click(int id) const;
        // The Escape key, through the dialog manager's keyboard handling.
        void PressEscape() const;
        // The caption's close box (the system menu's Close command).
        void Close() const;
        bool IsCloseGreyed() const;
        // The control that has the keyboard focus, as an id (0 when none of the dialog's).
        int FocusId() const;

    private:
        HWND m_hwnd;
        int m_index;
    };

    using Script = std::function<void(Dialog&)>;

    explicit CDialogDriver(Script script);
    ~CDialogDriver();
    CDialogDriver(const CDialogDriver&) = delete;
    CDialogDriver& operator=(const CDialogDriver&) = delete;

    int DialogsSeen() const { return m_seen; }

private:
    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR timerId, DWORD);

    Script m_script;
    HHOOK m_hook = nullptr;
    int m_seen = 0;
    CDialogDriver* m_previous = nullptr;
};
