#pragma once
// IDispatch from a method table: each entry has a name (matched without regard to case), a
// DISPID (kPositionId: its position in the table, counted from 1), the types of its
// parameters (at most kMaxParams; VT_VARIANT takes any) and the operation it runs. Invoke
// checks the call against the entry before the operation sees it:
//   unknown DISPID              DISP_E_MEMBERNOTFOUND
//   named arguments             DISP_E_NONAMEDARGS (allowed only for a property put)
//   wrong number of arguments   DISP_E_BADPARAMCOUNT
//   an argument of another type DISP_E_TYPEMISMATCH (puArgErr names it)
// and unknown names answer DISP_E_UNKNOWNNAME with DISPID_UNKNOWN. A table is built once per
// class (a function-local static) and shared by its objects.
//
//   class CExternal : public CTableDispatch<CExternal> {
//       const CDispatchTable<CExternal>& GetDispatchTable() const override {
//           static const CDispatchTable<CExternal> table = CDispatchTable<CExternal>()
//               .Method(L"OnCallOpenUrl", {VT_BSTR}, [](CExternal& self, const CDispatchArgs& a,
//                                                       VARIANT*) { ...; return S_OK; });
//           return table;
//       }
//   };
#include "framework/win/ComObject.h"
#include "framework/win/DispatchCore.h"

#include <oleauto.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

// The arguments of one call in declaration order (DISPPARAMS holds them last first).
class CDispatchArgs {
public:
    explicit CDispatchArgs(const DISPPARAMS& params) : m_params(params) {}
    size_t Count() const { return m_params.cArgs; }
    // The argument itself (a by-reference argument is followed to its value).
    const VARIANT& operator[](size_t index) const;
    // A string argument as our 8-bit text; empty for other types.
    std::string String(size_t index) const;
    // A 32-bit (or shorter) integer argument; 0 for other types.
    long Int(size_t index) const;
    bool Bool(size_t index) const;

    // The type a by-reference argument refers to, or the argument's own type.
    static VARTYPE ValueType(const VARIANT& value);

private:
    const DISPPARAMS& m_params;
};

class CDispatchTableBase {
public:
    static constexpr DISPID kPositionId = -1;
    static constexpr size_t kMaxParams = 10;

    struct Entry {
        std::wstring name;
        DISPID id = 0;
        std::vector<VARTYPE> params;
    };

    const Entry* FindByName(const wchar_t* name) const;
    const Entry* FindById(DISPID id) const;
    size_t Count() const { return m_entries.size(); }

    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const;
    // The checks of a call; S_OK with the entry's index when the operation may run.
    HRESULT CheckCall(DISPID id, WORD flags, const DISPPARAMS* params, UINT* argErr,
                      size_t& index) const;

protected:
    // Adds an entry; false when it breaks a rule of the table (too many parameters, a name or
    // an id used twice), in which case it is left out.
    bool AddEntry(const wchar_t* name, std::vector<VARTYPE> params, DISPID id);

private:
    std::vector<Entry> m_entries;
};

template <class T> class CDispatchTable : public CDispatchTableBase {
public:
    using Operation = std::function<HRESULT(T& target, const CDispatchArgs& args, VARIANT* result)>;

    CDispatchTable& Method(const wchar_t* name, std::vector<VARTYPE> params, Operation operation,
                           DISPID id = kPositionId) {
        if (AddEntry(name, std::move(params), id))
            m_operations.push_back(std::move(operation));
        return *this;
    }

    HRESULT Invoke(T& target, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                   UINT* argErr) const {
        size_t index = 0;
        HRESULT hr = CheckCall(id, flags, params, argErr, index);
        if (FAILED(hr))
            return hr;
        if (result)
            ::VariantInit(result);
        static const DISPPARAMS kNoParams = {nullptr, nullptr, 0, 0};
        CDispatchArgs args(params ? *params : kNoParams);
        return m_operations[index] ? m_operations[index](target, args, result) : S_OK;
    }

private:
    std::vector<Operation> m_operations;
};

// An IDispatch object (plus any further interfaces) answering from its class's table. `T` is
// the class itself. Ids the table lacks go to InvokeOther first (a browser's events arrive at
// the same entry point).
template <class T, class... More> class CTableDispatch : public CComObject<IDispatch, More...> {
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info)
            *info = nullptr;
        return DISP_E_BADINDEX;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override {
        return GetDispatchTable().GetIDsOfNames(names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO*, UINT* argErr) override {
        try {
            HRESULT hr = S_OK;
            if (InvokeOther(id, flags, params, result, hr))
                return hr;
            return GetDispatchTable().Invoke(static_cast<T&>(*this), id, flags, params, result,
                                             argErr);
        } catch (const std::exception& e) {
            ReportHandlerFailure(nullptr, 0, e.what());
        } catch (...) {
            ReportHandlerFailure(nullptr, 0, "unknown exception");
        }
        return DISP_E_EXCEPTION;
    }

protected:
    virtual const CDispatchTable<T>& GetDispatchTable() const = 0;
    // True when the id was answered here (`hr` holds the answer).
    virtual bool InvokeOther(DISPID, WORD, DISPPARAMS*, VARIANT*, HRESULT&) { return false; }
};
