#include "controls/win/MessageBoxLayout.h"

#include "resources/StringIds.h"

#include <algorithm>

namespace {
const int kButtonWidth = 82;
const int kButtonHeight = 23;
const int kButtonPitch = 88;
const DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The buttons of a set, left to right.
std::vector<int> ButtonsOfSet(int set, UINT flags) {
    switch (set) {
    case 0:
        return {IDOK};
    case 1:
        return {IDOK, IDCANCEL};
    case 2:
        return {IDABORT, IDRETRY, IDIGNORE};
    case 3:
    case 4: {
        std::vector<int> ids = {IDYES};
        if (flags & MB_YESTOALL)
            ids.push_back(IDYESTOALL);
        ids.push_back(IDNO);
        if (flags & MB_NOTOALL)
            ids.push_back(IDNOTOALL);
        if (set == 3)
            ids.push_back(IDCANCEL);
        return ids;
    }
    case 5:
        return {IDRETRY, IDCANCEL};
    case 8:
        return {IDMBCONTINUE, IDABORT};
    default:
        // The other set numbers show one OK button; a box without buttons could not be
        // closed at all.
        return {IDOK};
    }
}

int ButtonTextId(int id) {
    switch (id) {
    case IDOK:
        return IDS_BUTTON_OK;
    case IDCANCEL:
        return IDS_BUTTON_CANCEL;
    case IDNOTOALL:
        return IDS_BUTTON_NO_TO_ALL;
    case IDNO:
        return IDS_BUTTON_NO;
    case IDYESTOALL:
        return IDS_BUTTON_YES_TO_ALL;
    case IDYES:
        return IDS_BUTTON_YES;
    case IDIGNORE:
        return IDS_BUTTON_IGNORE;
    case IDRETRY:
        return IDS_BUTTON_RETRY;
    case IDABORT:
        return IDS_BUTTON_ABORT;
    case IDMBCONTINUE:
        return IDS_BUTTON_CONTINUE;
    case IDMBHELP:
        return IDS_BUTTON_HELP;
    default:
        return 0;
    }
}

std::string Cut(const std::string& text) {
    return text.size() > kMessageBoxTextLimit ? text.substr(0, kMessageBoxTextLimit) : text;
}

RECT Rect(LONG left, LONG top, LONG right, LONG bottom) {
    RECT rc = {left, top, right, bottom};
    return rc;
}
} // namespace

CheckMessageBoxLayout LayoutCheckMessageBox(const std::string& text, const std::string& caption,
                                            UINT flags, const CheckMessageBoxMetrics& metrics,
                                            const MeasureTextFn& measure, const UiTextFn& uiText) {
    CheckMessageBoxLayout layout;
    const int sw = metrics.screenWidth;
    const int iw = metrics.iconWidth;
    const int ih = metrics.iconHeight;
    const UINT iconBits = flags & 0xF0;
    const bool iconKnown = iconBits >= 0x10 && iconBits <= 0x40;
    if (iconKnown)
        layout.icon = MAKEINTRESOURCEA(32513 + (iconBits >> 4) - 1);

    // Text and caption measured word-wrapped in a square box.
    const int wrap = iconBits ? sw / 2 + 84 - iw : sw / 2 + 100;
    const UINT wrapFormat = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX;
    // The message whole: what a question asks about may stand at its end, and a text too tall
    // for the screen scrolls (below) rather than losing its tail.
    const std::string& message = text;
    SIZE textSize = measure(message, wrap, wrap, wrapFormat);
    SIZE captionSize = measure(Cut(caption), wrap, wrap, wrapFormat);
    const int contentWidth =
        std::max({static_cast<int>(textSize.cx), static_cast<int>(captionSize.cx) + 50, 280}) + 28;

    RECT textRect = Rect(16, 16, contentWidth, textSize.cy + 21);
    int boxWidth = contentWidth;
    int iconBottom = 0;
    if (iconKnown) {
        textRect.left += iw + 8;
        textRect.right += iw + 8;
        boxWidth = textRect.right + 8;
        layout.controls.push_back({CheckMessageBoxControl::Icon, IDMBICON,
                                   Rect(8, 8, iw + 10, ih + 10), "", WS_CHILD | WS_VISIBLE});
        iconBottom = ih + 10;
    }
    // Drawn as it was measured, without prefixes: what a question asks about (a title, a path,
    // a command) is shown as it is, and an "&" in it is no mnemonic.
    layout.controls.push_back({CheckMessageBoxControl::Text, IDMBTEXT, textRect, message,
                               WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX});

    // Buttons: the set's own, then Help.
    const int set = static_cast<int>(flags & 0x0F);
    layout.buttonSet = set;
    std::vector<int> buttons = ButtonsOfSet(set, flags);
    const bool help = (flags & MB_HELP) != 0;
    const int count = static_cast<int>(buttons.size()) + (help ? 1 : 0);
    layout.buttonCount = count;
    layout.hasCancel = std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end();

    // The default button is counted in creation order, which runs from the rightmost button.
    const int optional = (set == 3 || set == 4)
                             ? ((flags & MB_YESTOALL) ? 1 : 0) + ((flags & MB_NOTOALL) ? 1 : 0)
                             : 0;
    UINT defaultBits = (flags & 0xF00) >> 8;
    int place = defaultBits <= 5 ? static_cast<int>(defaultBits) + 1 : 1;
    if (place > count)
        place = 1;
    switch (set) {
    case 1:
    case 2:
    case 5:
    case 8:
        place = 2;
        break;
    case 3:
    case 4:
        // A question whose Yes lets something from outside run or write names another
        // default (MB_DEFBUTTON2 for No), counted from the left as the platform counts it.
        if (defaultBits != 0 && defaultBits < buttons.size())
            place = static_cast<int>(buttons.size()) - static_cast<int>(defaultBits);
        else
            place = (set == 3 ? 3 : 2) + optional;
        break;
    default:
        break;
    }
    layout.defaultPlace = place;

    // The box never grows past the work area: a text too tall for it scrolls, so the buttons
    // (and what the text says last) can never be pushed out of sight.
    const int below =
        24 + kButtonHeight + 10 + ((flags & (MB_DONTASKAGAIN | MB_DONTTELLAGAIN)) ? 26 : 0);
    if (metrics.maxBoxHeight > 0 && textRect.bottom + below > metrics.maxBoxHeight) {
        const int lowest = std::max(static_cast<int>(textRect.top) + 48, iconBottom);
        textRect.bottom = std::max(metrics.maxBoxHeight - below, lowest);
        textRect.right += metrics.scrollBarWidth;
        boxWidth += metrics.scrollBarWidth;
        layout.textScrolls = true;
    }
    layout.controls.back().rect = textRect;
    if (layout.textScrolls)
        layout.controls.back().style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL |
                                       ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;

    const int top = std::max(static_cast<int>(textRect.bottom), iconBottom) + 24;
    const int rowWidth = count * kButtonPitch - 6;
    boxWidth = std::max(boxWidth, rowWidth + 32);
    int boxHeight = top + kButtonHeight + 10;

    std::vector<int> creation(buttons.rbegin(), buttons.rend());
    if (help)
        creation.push_back(IDMBHELP);
    for (size_t i = 0; i < creation.size(); ++i) {
        const int left = boxWidth - kButtonPitch - static_cast<int>(i) * kButtonPitch;
        const bool isDefault = static_cast<int>(i) + 1 == place;
        if (isDefault)
            layout.defaultId = creation[i];
        layout.controls.push_back({CheckMessageBoxControl::Button, creation[i],
                                   Rect(left, top, left + kButtonWidth, top + kButtonHeight),
                                   Cut(uiText(ButtonTextId(creation[i]))),
                                   isDefault ? kButtonStyle | BS_DEFPUSHBUTTON : kButtonStyle});
    }

    if (flags & MB_DONTASKAGAIN)
        layout.checkFlag = MB_DONTASKAGAIN;
    else if (flags & MB_DONTTELLAGAIN)
        layout.checkFlag = MB_DONTTELLAGAIN;
    if (layout.checkFlag) {
        std::string checkText =
            Cut(uiText(layout.checkFlag == MB_DONTASKAGAIN ? IDS_CHECK_DONT_ASK_AGAIN
                                                           : IDS_CHECK_DONT_TELL_AGAIN));
        SIZE checkSize = measure(checkText, sw / 3, 16, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        const int w = static_cast<int>(checkSize.cx);
        const int right = 17 + w + w / 3;
        layout.controls.push_back({CheckMessageBoxControl::CheckBox, IDMBCHECK,
                                   Rect(17, top + 35, right, top + 51), checkText,
                                   kButtonStyle | BS_AUTOCHECKBOX});
        boxHeight = top + 59;
        boxWidth = std::max(boxWidth, right);
    }
    layout.box = {boxWidth, boxHeight};
    return layout;
}

RECT ToDialogUnits(const RECT& rc, LONG baseUnits) {
    const LONG x = std::max<LONG>(LOWORD(baseUnits), 1);
    const LONG y = std::max<LONG>(HIWORD(baseUnits), 1);
    return Rect(rc.left * 4 / x, rc.top * 8 / y, rc.right * 4 / x, rc.bottom * 8 / y);
}

SIZE ToDialogUnits(SIZE size, LONG baseUnits) {
    const LONG x = std::max<LONG>(LOWORD(baseUnits), 1);
    const LONG y = std::max<LONG>(HIWORD(baseUnits), 1);
    SIZE result = {size.cx * 4 / x, size.cy * 8 / y};
    return result;
}
