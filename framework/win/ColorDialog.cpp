/*
 * Shows the colour dialog modally from m_color and keeps the chosen colour only on OK; every
 * dialog shares the sixteen custom colours below, which the dialog rewrites in place.
 */
#include "framework/win/ColorDialog.h"

#include "framework/QuestionGate.h"

namespace {
COLORREF g_customColors[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
} // namespace

INT_PTR CColorDialog::DoModal(HWND owner) {
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = owner;
    cc.rgbResult = m_color;
    cc.lpCustColors = g_customColors;
    // CC_RGBINIT makes the dialog start on rgbResult.
    cc.Flags = m_flags | CC_RGBINIT;
    // A modal dialog is a question like any other (framework/QuestionGate.h).
    CQuestionGate::Scope question;
    // Cancel or failure leaves m_color unchanged.
    if (!::ChooseColorA(&cc))
        return IDCANCEL;
    m_color = cc.rgbResult;
    return IDOK;
}
