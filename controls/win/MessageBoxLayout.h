#pragma once
// The geometry of the message box with a check box, as a pure function of the flags, the
// screen and icon metrics and the measured texts, so it is tested with injected measurements.
// All sizes in pixels until ToDialogUnits.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The program's own flags beside the platform's MB_ flags.
constexpr UINT MB_DONTASKAGAIN = 0x01000000;  // "Don't ask me again" check box
constexpr UINT MB_DONTTELLAGAIN = 0x02000000; // "Don't tell me again" check box
constexpr UINT MB_YESTOALL = 0x04000000;      // Yes/No sets: add "Yes to &All"
constexpr UINT MB_NOTOALL = 0x08000000;       // Yes/No sets: add "No to A&ll"
constexpr UINT MB_CONTINUEABORT = 0x00000008; // button set 8
constexpr UINT MB_APPFLAGS = 0x0F000000;

// Results and control ids beside the platform's IDOK..IDNO.
constexpr int IDMBCONTINUE = 10;
constexpr int IDYESTOALL = 11;
constexpr int IDNOTOALL = 12;
constexpr int IDMBHELP = 300;
constexpr int IDMBICON = 1000;
constexpr int IDMBTEXT = 1001;
constexpr int IDMBCHECK = 5555;

struct CheckMessageBoxControl {
    enum Kind { Icon, Text, Button, CheckBox };
    Kind kind;
    int id;
    RECT rect;
    std::string text;
    DWORD style;
};

struct CheckMessageBoxMetrics {
    int screenWidth;
    int iconWidth;
    int iconHeight;
    // The client height the box may take so that it stays inside the work area (0: no limit);
    // a text too tall for it scrolls.
    int maxBoxHeight = 0;
    // The width a vertical scroll bar takes beside a scrolling text.
    int scrollBarWidth = 0;
};

// Measures a text in a box of the given size with DrawText's format flags (DT_CALCRECT and
// the rest); returns the width and height it takes.
using MeasureTextFn =
    std::function<SIZE(const std::string& text, int width, int height, UINT format)>;
// The interface text of a common id (button and check-box texts).
using UiTextFn = std::function<std::string(int id)>;

struct CheckMessageBoxLayout {
    std::vector<CheckMessageBoxControl> controls; // in creation order
    SIZE box = {0, 0};                            // client size
    int buttonSet = 0;
    int buttonCount = 0;
    int defaultPlace = 1; // place of the default button in creation order, from 1
    int defaultId = IDOK;
    bool hasCancel = false;
    LPCSTR icon = nullptr;    // system icon id, none without a recognised icon value
    UINT checkFlag = 0;       // MB_DONTASKAGAIN, MB_DONTTELLAGAIN or 0
    bool textScrolls = false; // the text is a read-only edit with a scroll bar
};

// Captions and button texts longer than this are cut; the message itself never is.
constexpr size_t kMessageBoxTextLimit = 1023;

CheckMessageBoxLayout LayoutCheckMessageBox(const std::string& text, const std::string& caption,
                                            UINT flags, const CheckMessageBoxMetrics& metrics,
                                            const MeasureTextFn& measure, const UiTextFn& uiText);

// Pixels to dialog units of the system font (the base units of GetDialogBaseUnits):
// horizontal values * 4 / low word, vertical values * 8 / high word.
RECT ToDialogUnits(const RECT& rc, LONG baseUnits);
SIZE ToDialogUnits(SIZE size, LONG baseUnits);
