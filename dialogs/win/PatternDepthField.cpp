#include "dialogs/win/PatternDepthField.h"

#include "dialogs/PageMappings.h"
#include "dialogs/PatternBuilder.h"
#include "resources/WebEditorIds.h"

int ReadPatternDepth(HWND dialog) {
    BOOL ok = FALSE;
    const int depth = static_cast<int>(::GetDlgItemInt(dialog, IDC_VIEW_DEPTH, &ok, TRUE));
    return ClampPatternDepth(ok ? depth : kMinPatternDepth);
}

void StepPatternDepth(HWND dialog, int delta) {
    const int depth =
        SpinValue(ReadPatternDepth(dialog), delta, kMinPatternDepth, kMaxPatternDepth);
    ::SetDlgItemInt(dialog, IDC_VIEW_DEPTH, static_cast<UINT>(depth), FALSE);
}
