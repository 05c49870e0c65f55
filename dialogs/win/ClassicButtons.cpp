/*
 * Attach returns false and leaves every button alone while visual styles are active. Otherwise
 * each listed id that names an existing control and can be subclassed gets the bitmap's state
 * images and is kept, owned, in m_buttons.
 */
#include "dialogs/win/ClassicButtons.h"

#include "framework/win/VisualStyles.h"

namespace {
constexpr UINT kButtonBitmap = 270;
}

bool CClassicButtons::Attach(HWND dialog, std::initializer_list<int> ids) {
    if (CVisualStyles::Instance().IsActive())
        return false;
    for (int id : ids) {
        HWND button = ::GetDlgItem(dialog, id);
        if (button == nullptr)
            continue;
        auto image = std::make_unique<CImageButton>();
        if (!image->SubclassWindow(button))
            continue;
        image->LoadStateImages(kButtonBitmap);
        m_buttons.push_back(std::move(image));
    }
    // True even when no id matched a button.
    return true;
}
