/*
 * Reads, steps and checks the depth field IDC_VIEW_DEPTH of the given dialog, using the limits
 * kMinPatternDepth..kMaxPatternDepth.
 */
#include "dialogs/win/PatternDepthField.h"

#include "controls/win/LanguageTable.h"
#include "dialogs/FieldValues.h"
#include "dialogs/PageMappings.h"
#include "dialogs/win/FieldRefusal.h"
#include "dialogs/PatternBuilder.h"
#include "resources/StringIds.h"
#include "resources/WebEditorIds.h"

#include <string>

int ReadPatternDepth(HWND dialog) {
    BOOL ok = FALSE;
    const int depth = static_cast<int>(::GetDlgItemInt(dialog, IDC_VIEW_DEPTH, &ok, TRUE));
    // Text that is not a signed whole number counts as kMinPatternDepth before ClampPatternDepth
    // is applied.
    return ClampPatternDepth(ok ? depth : kMinPatternDepth);
}

void StepPatternDepth(HWND dialog, int delta) {
    // Steps from the field's current reading, so unreadable text is stepped from the minimum.
    const int depth =
        SpinValue(ReadPatternDepth(dialog), delta, kMinPatternDepth, kMaxPatternDepth);
    ::SetDlgItemInt(dialog, IDC_VIEW_DEPTH, static_cast<UINT>(depth), FALSE);
}

bool TakePatternDepth(HWND dialog, int& depth) {
    // At most 63 characters are read; GetDlgItemTextA cuts longer text before ReadFieldNumber sees
    // it.
    char text[64] = {};
    ::GetDlgItemTextA(dialog, IDC_VIEW_DEPTH, text, sizeof text);
    if (ReadFieldNumber(text, kMinPatternDepth, kMaxPatternDepth, depth))
        return true;
    RefuseDialogField(dialog, IDC_VIEW_DEPTH, LoadUiString(IDS_FIELD_RANGE), kMinPatternDepth,
                      kMaxPatternDepth);
    return false;
}
