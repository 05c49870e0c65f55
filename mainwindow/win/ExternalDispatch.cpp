/*
 * One IDispatch serves as the browser's event sink (handed out for DWebBrowserEvents2) and takes
 * calls from the page. InvokeOther handles the browser events it knows, passing each to the target
 * only when the argument count matches, and returns false for every other id so the method table
 * handles it. The three static tables each bind method names to target calls; with no target a
 * call does nothing and still succeeds.
 */
#include "mainwindow/win/ExternalDispatch.h"

#include <exdisp.h>

namespace {

// The Cancel argument of an event: the last one declared, first in DISPPARAMS.
void SetCancel(DISPPARAMS* params, bool cancel) {
    if (!cancel || !params || params->cArgs == 0)
        return;
    VARIANT& v = params->rgvarg[0];
    // Written only through a by-reference VARIANT_BOOL; any other type is left as it is.
    if (v.vt == (VT_BYREF | VT_BOOL) && v.pboolVal)
        *v.pboolVal = VARIANT_TRUE;
}

// Where a new window's browser may be handed back: the first argument declared, last here.
IDispatch** NewWindowTarget(DISPPARAMS* params) {
    // Called only when there are two arguments, so index 1 exists.
    VARIANT& v = params->rgvarg[1];
    return v.vt == (VT_BYREF | VT_DISPATCH) ? v.ppdispVal : nullptr;
}

// The index counts in declared order, as BeforeNavigate2's URL at 1 shows, unlike rgvarg; an index
// out of range gives an empty string.
std::string Text(DISPPARAMS* params, size_t index) {
    if (!params || index >= params->cArgs)
        return std::string();
    return CDispatchArgs(*params).String(index);
}

} // namespace

void* CExternalDispatch::QueryOtherInterface(REFIID iid) {
    if (iid == DIID_DWebBrowserEvents2)
        return static_cast<IDispatch*>(this);
    return nullptr;
}

bool CExternalDispatch::InvokeOther(DISPID id, WORD, DISPPARAMS* params, VARIANT*, HRESULT& hr) {
    hr = S_OK;
    // Null parameters count as no arguments.
    const size_t count = params ? params->cArgs : 0;
    switch (id) {
    case StatusTextChange:
        if (m_target && count >= 1)
            m_target->OnStatusText(Text(params, 0));
        return true;
    case TitleChange:
        if (m_target && count >= 1)
            m_target->OnTitleChange(Text(params, 0));
        return true;
    case BeforeNavigate2:
        // (pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
        if (m_target && count == 7)
            SetCancel(params, m_target->OnBeforeNavigate(Text(params, 1)));
        return true;
    case NewWindow2:
        // (ppDisp, Cancel)
        if (m_target && count == 2)
            SetCancel(params, m_target->OnNewWindowFor(NewWindowTarget(params)));
        return true;
    // Taken and ignored, so it does not fall through to the table.
    case NavigateComplete2:
        return true;
    case DocumentComplete:
        if (m_target && count == 2)
            m_target->OnDocumentComplete(Text(params, 1));
        return true;
    case WindowClosing:
        // (IsChildWindow, Cancel)
        if (m_target && count == 2)
            SetCancel(params, m_target->OnWindowClosing());
        return true;
    case CommandStateChange:
        if (m_target && count == 2) {
            CDispatchArgs args(*params);
            // The command id and whether it is now enabled.
            m_target->OnCommandStateChange(args.Int(0), args.Bool(1));
        }
        return true;
    default:
        // Other events of the browser are not handled (the table does not know them); the
        // rest are calls from the page.
        return false;
    }
}

const CDispatchTable<CExternalDispatch>& CExternalDispatch::NewspaperTable() {
    // Built once, on first use.
    static const CDispatchTable<CExternalDispatch> table =
        CDispatchTable<CExternalDispatch>()
            .Method(L"OnCallOpenUrl", {VT_BSTR},
                    [](CExternalDispatch& self, const CDispatchArgs& args, VARIANT*) {
                        // A call with no target is still reported as done.
                        if (self.Target())
                            self.Target()->OnCallOpenUrl(args.String(0));
                        return S_OK;
                    })
            .Method(L"ScriptAction", {},
                    [](CExternalDispatch& self, const CDispatchArgs&, VARIANT*) {
                        if (self.Target())
                            self.Target()->OnScriptAction();
                        return S_OK;
                    });
    return table;
}

const CDispatchTable<CExternalDispatch>& CExternalDispatch::PreviewTable() {
    static const CDispatchTable<CExternalDispatch> table =
        CDispatchTable<CExternalDispatch>().Method(
            L"postComment", {}, [](CExternalDispatch& self, const CDispatchArgs&, VARIANT*) {
                if (self.Target())
                    self.Target()->OnPostComment();
                return S_OK;
            });
    return table;
}

const CDispatchTable<CExternalDispatch>& CExternalDispatch::EmptyTable() {
    // A table with no methods: every call from the page finds nothing.
    static const CDispatchTable<CExternalDispatch> table;
    return table;
}
