/*
 * Serves automation calls from a table of methods. CDispatchTableBase keeps entries of name,
 * DISPID and parameter types. AddEntry registers them, GetIDsOfNames maps a name to its DISPID,
 * and CheckCall checks a call's DISPID, flags, argument count and types, returning the entry's
 * index. CDispatchArgs then reads the arguments by their left-to-right position.
 */
#include "framework/win/DispatchTable.h"

#include "framework/win/Bstr.h"

#include <cwchar>

namespace {
// Unwraps one level of a by-reference VARIANT, and only when its pointer is set.
const VARIANT& Deref(const VARIANT& value) {
    if (value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal)
        return *value.pvarVal;
    return value;
}
} // namespace

VARTYPE CDispatchArgs::ValueType(const VARIANT& value) {
    const VARIANT& v = Deref(value);
    // The type after unwrapping, with VT_BYREF removed, so a VT_I4 passed by reference counts as
    // VT_I4.
    return static_cast<VARTYPE>(v.vt & ~VT_BYREF);
}

const VARIANT& CDispatchArgs::operator[](size_t index) const {
    // rgvarg holds the arguments last first: with three arguments, index 0 reads rgvarg[2]. The
    // index must be below cArgs.
    return Deref(m_params.rgvarg[m_params.cArgs - 1 - index]);
}

std::string CDispatchArgs::String(size_t index) const {
    const VARIANT& v = (*this)[index];
    BSTR text = nullptr;
    if (v.vt == VT_BSTR)
        text = v.bstrVal;
    else if (v.vt == (VT_BYREF | VT_BSTR) && v.pbstrVal)
        text = *v.pbstrVal;
    // A null BSTR, or any value that is not a string, gives an empty string; the length comes from
    // SysStringLen.
    return text ? WideToAnsi(text, ::SysStringLen(text)) : std::string();
}

long CDispatchArgs::Int(size_t index) const {
    const VARIANT& v = (*this)[index];
    bool byRef = (v.vt & VT_BYREF) != 0;
    // Only these four integer types are read; any other type, or a null by-reference pointer,
    // gives 0.
    switch (v.vt & ~VT_BYREF) {
    case VT_I4:
        return byRef ? (v.plVal ? *v.plVal : 0) : v.lVal;
    case VT_I2:
        return byRef ? (v.piVal ? *v.piVal : 0) : v.iVal;
    case VT_UI1:
        return byRef ? (v.pbVal ? *v.pbVal : 0) : v.bVal;
    case VT_INT:
        return byRef ? (v.pintVal ? *v.pintVal : 0) : v.intVal;
    default:
        return 0;
    }
}

bool CDispatchArgs::Bool(size_t index) const {
    const VARIANT& v = (*this)[index];
    if (v.vt == VT_BOOL)
        return v.boolVal != VARIANT_FALSE;
    if (v.vt == (VT_BYREF | VT_BOOL))
        return v.pboolVal && *v.pboolVal != VARIANT_FALSE;
    // Anything that is not a VT_BOOL gives false.
    return false;
}

bool CDispatchTableBase::AddEntry(const wchar_t* name, std::vector<VARTYPE> params, DISPID id) {
    // Rejects a null name, more than kMaxParams parameters, and a name already present in any
    // letter case.
    if (!name || params.size() > kMaxParams || FindByName(name))
        return false;
    Entry entry;
    entry.name = name;
    // kPositionId numbers an entry by its place: the first entry gets 1 and the third gets 3. That
    // id can clash with an explicit id given earlier, and the entry is then rejected.
    entry.id = id == kPositionId ? static_cast<DISPID>(m_entries.size() + 1) : id;
    if (entry.id == DISPID_UNKNOWN || FindById(entry.id))
        return false;
    entry.params = std::move(params);
    m_entries.push_back(std::move(entry));
    return true;
}

const CDispatchTableBase::Entry* CDispatchTableBase::FindByName(const wchar_t* name) const {
    if (!name)
        return nullptr;
    for (const Entry& entry : m_entries) {
        if (_wcsicmp(entry.name.c_str(), name) == 0)
            return &entry;
    }
    return nullptr;
}

const CDispatchTableBase::Entry* CDispatchTableBase::FindById(DISPID id) const {
    for (const Entry& entry : m_entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

HRESULT CDispatchTableBase::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const {
    if (!names || !ids)
        return E_POINTER;
    if (count == 0)
        return S_OK;
    const Entry* entry = FindByName(names[0]);
    ids[0] = entry ? entry->id : DISPID_UNKNOWN;
    // Our methods have no named parameters.
    for (UINT i = 1; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    // Any extra names are parameter names, which are not supported, so even a known method then
    // returns DISP_E_UNKNOWNNAME with only ids[0] filled.
    return entry && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT CDispatchTableBase::CheckCall(DISPID id, WORD flags, const DISPPARAMS* params, UINT* argErr,
                                      size_t& index) const {
    const Entry* entry = FindById(id);
    // Flags only need to include DISPATCH_METHOD, so a call flagged as method and property get
    // also passes.
    if (!entry || !(flags & DISPATCH_METHOD))
        return DISP_E_MEMBERNOTFOUND;
    UINT count = params ? params->cArgs : 0;
    UINT named = params ? params->cNamedArgs : 0;
    // Named arguments are accepted only with a property put, where the named argument is the value
    // being assigned.
    if (named > 0 && !(flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)))
        return DISP_E_NONAMEDARGS;
    if (count != entry->params.size())
        return DISP_E_BADPARAMCOUNT;
    if (count > 0 && !params->rgvarg)
        return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i) {
        VARTYPE wanted = entry->params[i];
        const VARIANT& given = params->rgvarg[count - 1 - i];
        // A parameter declared VT_VARIANT accepts any type.
        if (wanted != VT_VARIANT && CDispatchArgs::ValueType(given) != wanted) {
            if (argErr)
                *argErr = count - 1 - i; // the position in rgvarg, as the caller sees it
            return DISP_E_TYPEMISMATCH;
        }
    }
    // The entry's position in the table, found by pointer difference, is what the caller uses to
    // pick the method.
    index = static_cast<size_t>(entry - m_entries.data());
    return S_OK;
}
