// COM objects of our own: reference counting and QueryInterface, the table-driven IDispatch
// with its call checks, and the drop-target helper fed by a data object of our own.
#include "framework/win/Bstr.h"
#include "framework/win/ComObject.h"
#include "framework/win/DispatchTable.h"
#include "framework/win/DropTarget.h"
#include "framework/win/Variant.h"

#include <activscp.h>
#include <exdispid.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {
// The shape of a page's `window.external`: two methods by position, one with its own id,
// and a browser event answered before the table.
class CExternal : public CTableDispatch<CExternal> {
public:
    // Each URL passed to OnCallOpenUrl, in call order, which the tests compare against the
    // expected list.
    std::vector<std::string> opened;
    // Counts ScriptAction calls; the new count is also that call's result.
    int actions = 0;
    // Counts the DISPID_STATUSTEXTCHANGE invokes claimed by InvokeOther.
    int statusEvents = 0;

    // The table is a function-local static, so it is built once on the first call and shared by
    // every CExternal. Each lambda gets the called object as `self`. Ids count by position over
    // all four entries, so OnCallOpenUrl is 1, ScriptAction 2, Add takes its own 500 and Fail is
    // still 4.
    const CDispatchTable<CExternal>& GetDispatchTable() const override {
        static const CDispatchTable<CExternal> table =
            CDispatchTable<CExternal>()
                .Method(L"OnCallOpenUrl", {VT_BSTR},
                        [](CExternal& self, const CDispatchArgs& args, VARIANT*) {
                            // The table has already checked that there is exactly one VT_BSTR
                            // argument, so String(0) is reached only with a string; a number is
                            // refused with DISP_E_TYPEMISMATCH before this runs.
                            self.opened.push_back(args.String(0));
                            return S_OK;
                        })
                .Method(L"ScriptAction", {},
                        [](CExternal& self, const CDispatchArgs&, VARIANT* result) {
                            ++self.actions;
                            // The caller may pass no result VARIANT (Call defaults to nullptr), so
                            // the value is written only when one is given.
                            if (result) {
                                result->vt = VT_I4;
                                result->lVal = self.actions;
                            }
                            return S_OK;
                        })
                .Method(
                    L"Add", {VT_I4, VT_VARIANT},
                    [](CExternal&, const CDispatchArgs& args, VARIANT* result) {
                        if (result) {
                            result->vt = VT_I4;
                            // Index 0 was checked as VT_I4, while index 1 is VT_VARIANT and may
                            // hold anything, so it is converted here; Add(40, "2") gives 40 + 2 =
                            // 42.
                            result->lVal = args.Int(0) + Variant(args[1]).ToInt();
                        }
                        return S_OK;
                    },
                    500)
                .Method(L"Fail", {}, [](CExternal&, const CDispatchArgs&, VARIANT*) -> HRESULT {
                    // The tests expect DISP_E_EXCEPTION for this id, so an exception thrown by an
                    // operation reaches the caller as that HRESULT rather than leaving Invoke.
                    throw std::runtime_error("operation failed");
                });
        return table;
    }

protected:
    // Returning true claims the call, with hr as its result; returning false lets the table go on.
    // Only DISPID_STATUSTEXTCHANGE is claimed here, so another id the table lacks, such as 77,
    // still ends in DISP_E_MEMBERNOTFOUND.
    bool InvokeOther(DISPID id, WORD, DISPPARAMS*, VARIANT*, HRESULT& hr) override {
        if (id != DISPID_STATUSTEXTCHANGE)
            return false;
        ++statusEvents;
        hr = S_OK;
        return true;
    }
};

// Looks up one name. The id starts at 12345 so a test can tell whether GetIDsOfNames wrote it; an
// unknown name comes back as DISPID_UNKNOWN. The HRESULT is handed out only when hr is given.
DISPID IdOf(IDispatch* dispatch, const wchar_t* name, HRESULT* hr = nullptr) {
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    DISPID id = 12345;
    HRESULT result = dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (hr)
        *hr = result;
    return id;
}

// Calls a method with arguments in declaration order (reversed into DISPPARAMS here).
HRESULT Call(IDispatch* dispatch, DISPID id, std::vector<Variant> args, VARIANT* result = nullptr,
             UINT* argErr = nullptr, WORD flags = DISPATCH_METHOD, bool named = false) {
    // DISPPARAMS lists arguments last-first, so {a, b} becomes rgvarg = {b, a}. These are struct
    // copies of the VARIANTs owned by `args`, which is taken by value and so keeps their contents
    // alive until Invoke returns.
    std::vector<VARIANT> reversed;
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        reversed.push_back(*it->Get());
    // When `named` is set, the one argument is marked with DISPID_PROPERTYPUT as its name. This is
    // how the tests show that the table refuses named arguments with DISP_E_NONAMEDARGS.
    DISPID namedId = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed.data(), named ? &namedId : nullptr,
                         static_cast<UINT>(reversed.size()), named ? 1u : 0u};
    return dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr,
                            argErr);
}
} // namespace

// The count is compared with its own starting value, so objects alive from other tests do not
// matter.
TEST(ComObject, CountsReferencesAndAnswersItsInterfaces) {
    long before = ComObjectsAlive();
    {
        ComPtr<CExternal> object = MakeComObject<CExternal>();
        EXPECT_EQ(ComObjectsAlive(), before + 1);
        ComPtr<IDispatch> dispatch;
        // Each successful QueryInterface adds a reference, and each ComPtr gives it back on scope
        // exit.
        ASSERT_EQ(object.QueryInterface(IID_IDispatch, dispatch), S_OK);
        ComPtr<IUnknown> unknown;
        ASSERT_EQ(object.QueryInterface(IID_IUnknown, unknown), S_OK);
        // One identity for IUnknown, whichever interface it is asked from.
        ComPtr<IUnknown> again;
        ASSERT_EQ(dispatch.QueryInterface(IID_IUnknown, again), S_OK);
        EXPECT_EQ(unknown.Get(), again.Get());
        ComPtr<IDropTarget> none;
        EXPECT_EQ(object.QueryInterface(IID_IDropTarget, none), E_NOINTERFACE);
        EXPECT_FALSE(none);
        // A null out-pointer is refused with E_POINTER rather than written through.
        EXPECT_EQ(object->QueryInterface(IID_IDispatch, nullptr), E_POINTER);
        // Four holders now; each release counts down and the last one deletes.
        EXPECT_EQ(object->AddRef(), 5u);
        // The four holders are object, dispatch, unknown and again; the refused IDropTarget query
        // added none.
        EXPECT_EQ(object->Release(), 4u);
    }
    // Leaving the scope released all four ComPtrs, and the last Release deleted the object, so the
    // live count is back to its start.
    EXPECT_EQ(ComObjectsAlive(), before);
}

TEST(ComObject, ReferencesFromManyThreadsBalance) {
    long before = ComObjectsAlive();
    {
        ComPtr<CExternal> object = MakeComObject<CExternal>();
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // Four threads each make 20000 AddRef/Release pairs on one object. The final count of
            // 2 holds only if no increment or decrement was lost between threads.
            threads.emplace_back([&object] {
                for (int i = 0; i < 20000; ++i) {
                    object->AddRef();
                    object->Release();
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(object->AddRef(), 2u); // only the ComPtr's reference is left
        object->Release();
    }
    EXPECT_EQ(ComObjectsAlive(), before);
}

TEST(ComObject, TableDispatchFindsNamesAndChecksEveryCall) {
    ComPtr<CExternal> object = MakeComObject<CExternal>();
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(object.QueryInterface(IID_IDispatch, dispatch), S_OK);

    // Names without regard to case; ids by position from 1 unless the table gives one.
    HRESULT hr = S_OK;
    EXPECT_EQ(IdOf(dispatch.Get(), L"OnCallOpenUrl"), 1);
    EXPECT_EQ(IdOf(dispatch.Get(), L"oncallopenurl"), 1);
    EXPECT_EQ(IdOf(dispatch.Get(), L"SCRIPTACTION"), 2);
    EXPECT_EQ(IdOf(dispatch.Get(), L"add"), 500);
    // An unknown name is answered with DISPID_UNKNOWN and DISP_E_UNKNOWNNAME rather than the
    // untouched 12345.
    EXPECT_EQ(IdOf(dispatch.Get(), L"postComment", &hr), DISPID_UNKNOWN);
    EXPECT_EQ(hr, DISP_E_UNKNOWNNAME);

    // One Invoke with its flags and arguments and the HRESULT it must give; `what` labels the case
    // in the failure message. JScript calls a method with DISPATCH_METHOD | DISPATCH_PROPERTYGET
    // together, which is accepted, while PROPERTYGET alone is not.
    struct Case {
        const char* what;
        DISPID id;
        std::vector<Variant> args;
        WORD flags;
        bool named;
        HRESULT expected;
    } cases[] = {
        {"right call",
         1,
         {Variant(std::string("http://a.example/"))},
         DISPATCH_METHOD,
         false,
         S_OK},
        {"two arguments",
         1,
         {Variant(std::string("x")), Variant(std::string("y"))},
         DISPATCH_METHOD,
         false,
         DISP_E_BADPARAMCOUNT},
        {"no argument", 1, {}, DISPATCH_METHOD, false, DISP_E_BADPARAMCOUNT},
        {"a number for a string", 1, {Variant(7)}, DISPATCH_METHOD, false, DISP_E_TYPEMISMATCH},
        {"named argument",
         1,
         {Variant(std::string("x"))},
         DISPATCH_METHOD,
         true,
         DISP_E_NONAMEDARGS},
        {"unknown id", 77, {}, DISPATCH_METHOD, false, DISP_E_MEMBERNOTFOUND},
        {"property get of a method", 2, {}, DISPATCH_PROPERTYGET, false, DISP_E_MEMBERNOTFOUND},
        {"script call (method and get)",
         2,
         {},
         DISPATCH_METHOD | DISPATCH_PROPERTYGET,
         false,
         S_OK},
        {"variant takes anything",
         500,
         {Variant(40), Variant(std::string("2"))},
         DISPATCH_METHOD,
         false,
         S_OK},
        {"thrown in the operation", 4, {}, DISPATCH_METHOD, false, DISP_E_EXCEPTION},
    };
    // The cases run in order on one object. Only "right call" adds to opened, and only "script
    // call" reaches ScriptAction, so the side effects are exactly one URL and one action.
    for (Case& c : cases)
        EXPECT_EQ(Call(dispatch.Get(), c.id, c.args, nullptr, nullptr, c.flags, c.named),
                  c.expected)
            << c.what;
    EXPECT_EQ(object->opened, std::vector<std::string>{"http://a.example/"});
    EXPECT_EQ(object->actions, 1);

    // The argument at fault is named in DISPPARAMS order (last argument first).
    UINT argErr = 99;
    // The arguments {"no", 1} are sent as rgvarg {1, "no"}. The string fails the VT_I4 check at
    // declared position 0, which is rgvarg index 1, so argErr is 1.
    EXPECT_EQ(Call(dispatch.Get(), 500, {Variant(std::string("no")), Variant(1)}, nullptr, &argErr),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 1u);

    Variant result;
    // Put hands out the VARIANT to fill; Add stores 40 + 2 there as VT_I4.
    ASSERT_EQ(Call(dispatch.Get(), 500, {Variant(40), Variant(2)}, result.Put()), S_OK);
    EXPECT_EQ(result.ToInt(), 42);

    // An event id the table lacks is answered before it.
    EXPECT_EQ(Call(dispatch.Get(), DISPID_STATUSTEXTCHANGE, {Variant(std::string("Done"))}), S_OK);
    // The table has no entry for this event id, yet the call succeeds and is counted, because
    // InvokeOther claimed it.
    EXPECT_EQ(object->statusEvents, 1);
}

namespace {
// A data object holding one text, or none.
class CTextData : public CComObject<IDataObject> {
public:
    // Only the pointer is kept, so the text must outlive the object; a null text makes a data
    // object that offers nothing.
    explicit CTextData(const char* text) : m_text(text) {}
    // Copies the text, with its terminating zero, into new moveable global memory. With
    // pUnkForRelease null, the receiver frees the medium through ReleaseStgMedium.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        size_t size = std::strlen(m_text) + 1;
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(::GlobalLock(memory), m_text, size);
        ::GlobalUnlock(memory);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    // Only CF_TEXT in an HGLOBAL is offered, and only when there is a text, so the null-text
    // object refuses every format.
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return m_text && format && format->cfFormat == CF_TEXT && (format->tymed & TYMED_HGLOBAL)
                   ? S_OK
                   : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    const char* m_text;
};

// Initializes OLE for one scope, which RegisterDragDrop and the script engine need.
class COleScope {
public:
    // Both S_OK and S_FALSE count as success here, and each success must be paired with
    // OleUninitialize, which the destructor does only then.
    COleScope() : m_ok(SUCCEEDED(::OleInitialize(nullptr))) {}
    ~COleScope() {
        if (m_ok)
            ::OleUninitialize();
    }

private:
    bool m_ok;
};
} // namespace

TEST(ComObject, DropTargetTakesTextAndRefusesOtherData) {
    COleScope ole;
    long before = ComObjectsAlive();
    {
        std::vector<std::string> dropped;
        // The target hands each dropped text to this callback.
        ComPtr<CTextDropTarget> target = MakeComObject<CTextDropTarget>(
            [&](const std::string& text) { dropped.push_back(text); });
        ComPtr<CTextData> text = MakeComObject<CTextData>("http://feeds.example/rss.xml");
        ComPtr<CTextData> nothing = MakeComObject<CTextData>(nullptr);
        POINTL pt = {10, 10};

        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        // Data with no text is accepted by DragEnter, but the effect is set to none, and DragOver
        // keeps refusing it.
        ASSERT_EQ(target->DragEnter(nothing.Get(), 0, pt, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
        effect = DROPEFFECT_COPY;
        target->DragOver(0, pt, &effect);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
        target->DragLeave();

        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        // Of COPY | MOVE offered, the target keeps only COPY.
        ASSERT_EQ(target->DragEnter(text.Get(), 0, pt, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
        effect = DROPEFFECT_MOVE; // a source that only moves gets nothing
        target->DragOver(0, pt, &effect);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
        effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
        // Drop with COPY | LINK also narrows to COPY and passes the text to the callback once.
        ASSERT_EQ(target->Drop(text.Get(), 0, pt, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(dropped, std::vector<std::string>{"http://feeds.example/rss.xml"});

        // Registered on a window, the system holds the target until the registration goes.
        HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        ::GetModuleHandleA(nullptr), nullptr);
        {
            CDropTargetRegistration registration;
            ASSERT_EQ(registration.Register(window, target.Get()), S_OK);
            EXPECT_TRUE(registration.IsRegistered());
            EXPECT_EQ(::RegisterDragDrop(window, target.Get()), DRAGDROP_E_ALREADYREGISTERED);
        }
        EXPECT_EQ(::RegisterDragDrop(window, target.Get()), S_OK); // free again
        ::RevokeDragDrop(window);
        ::DestroyWindow(window);
    }
    // The reference the system held while the window was registered has been given back, so every
    // object made here is freed.
    EXPECT_EQ(ComObjectsAlive(), before);
}

namespace {
// The host side of a script engine: offers the object as the script's "external" and keeps
// the error codes of the script errors.
class CScriptSite : public CComObject<IActiveScriptSite> {
public:
    // The external object is kept through a ComPtr, so it stays alive as long as the site does.
    explicit CScriptSite(IDispatch* external) : m_external(external) {}
    // The scode of each script error the engine reports, in order.
    std::vector<HRESULT> errors;

    HRESULT STDMETHODCALLTYPE GetLCID(LCID*) override { return E_NOTIMPL; }
    // Both outputs are cleared first, so every failing return leaves them null. Only the name
    // "external" is known. The returned pointer gets its own AddRef, because the caller takes
    // ownership of it.
    HRESULT STDMETHODCALLTYPE GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** unknown,
                                          ITypeInfo** typeInfo) override {
        if (typeInfo)
            *typeInfo = nullptr;
        if (unknown)
            *unknown = nullptr;
        if (std::wstring(name) != L"external")
            return TYPE_E_ELEMENTNOTFOUND;
        if ((mask & SCRIPTINFO_IUNKNOWN) && unknown) {
            *unknown = m_external.Get();
            (*unknown)->AddRef();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnStateChange(SCRIPTSTATE) override { return S_OK; }
    // After GetExceptionInfo, the BSTRs in EXCEPINFO belong to the caller, so they are freed here;
    // SysFreeString accepts null for any that were not set.
    HRESULT STDMETHODCALLTYPE OnScriptError(IActiveScriptError* error) override {
        EXCEPINFO info = {};
        if (error && SUCCEEDED(error->GetExceptionInfo(&info))) {
            errors.push_back(info.scode);
            ::SysFreeString(info.bstrSource);
            ::SysFreeString(info.bstrDescription);
            ::SysFreeString(info.bstrHelpFile);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnEnterScript() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnLeaveScript() override { return S_OK; }

private:
    ComPtr<IDispatch> m_external;
};
} // namespace

TEST(ComObject, TableDispatchAnswersARealScriptEngine) {
    COleScope ole;
    CLSID jscript = {};
    ComPtr<IActiveScript> engine;
    if (FAILED(::CLSIDFromProgID(L"JScript", &jscript)) ||
        FAILED(engine.CreateInstance(jscript, IID_IActiveScript, CLSCTX_INPROC_SERVER)))
        GTEST_SKIP() << "no JScript engine";
    ComPtr<IActiveScriptParse32> parser;
    ASSERT_EQ(engine.QueryInterface(__uuidof(IActiveScriptParse32), parser), S_OK);
    ComPtr<CExternal> external = MakeComObject<CExternal>();
    ComPtr<CScriptSite> site = MakeComObject<CScriptSite>(external.Get());
    // The order matters: site first, then InitNew, then the named item, then connected state.
    // Scripts that name `external` make the engine ask GetItemInfo for it.
    ASSERT_EQ(engine->SetScriptSite(site.Get()), S_OK);
    ASSERT_EQ(parser->InitNew(), S_OK);
    ASSERT_EQ(engine->AddNamedItem(L"external", SCRIPTITEM_ISVISIBLE), S_OK);
    ASSERT_EQ(engine->SetScriptState(SCRIPTSTATE_CONNECTED), S_OK);

    // In connected state each text is parsed and run at once. The zero-initialized EXCEPINFO lets
    // its strings be freed whether or not an error filled them.
    auto run = [&](const wchar_t* code) {
        EXCEPINFO info = {};
        HRESULT hr = parser->ParseScriptText(code, nullptr, nullptr, nullptr, 0, 0,
                                             SCRIPTTEXT_ISVISIBLE, nullptr, &info);
        ::SysFreeString(info.bstrSource);
        ::SysFreeString(info.bstrDescription);
        ::SysFreeString(info.bstrHelpFile);
        return hr;
    };
    EXPECT_EQ(run(L"external.OnCallOpenUrl('http://one.example/');"), S_OK);
    EXPECT_EQ(run(L"external.oncallopenurl('http://two.example/');"), S_OK); // any case
    // JScript passes '2' as a string, which Add's VT_VARIANT slot takes; a sum other than 42 would
    // throw and make ParseScriptText fail.
    EXPECT_EQ(run(L"if (external.Add(40, '2') != 42) throw 'wrong sum';"), S_OK);
    EXPECT_EQ(site->errors.size(), 0u);
    // Calls the table refuses, here by argument count and by type, come back as failing HRESULTs
    // from ParseScriptText, and neither adds to opened.
    EXPECT_NE(run(L"external.OnCallOpenUrl('a', 'b');"), S_OK);
    EXPECT_NE(run(L"external.OnCallOpenUrl(5);"), S_OK);
    EXPECT_EQ(external->opened,
              (std::vector<std::string>{"http://one.example/", "http://two.example/"}));
    // Close makes the engine let go of its site and named item before the ComPtrs here are
    // destroyed.
    engine->Close();
}
