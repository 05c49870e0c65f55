#pragma once
// One process-wide, ordered list of message filters, which the message hook installed at
// start-up offers the messages of modal loops (dialogs, menus) to. User-interface thread only.
#include <windows.h>

#include <vector>

class CChainedMessageFilter {
public:
    virtual ~CChainedMessageFilter() = default;
    // Sets `handled` to take the message; the result is then the chain's answer.
    virtual LRESULT FilterMessage(MSG* msg, LPARAM extra, bool& handled) = 0;
};

class CMessageFilterChain {
public:
    static CMessageFilterChain& Instance();

    void Add(CChainedMessageFilter* filter);
    // A filter may remove itself (or another one) while the chain is being walked.
    void Remove(CChainedMessageFilter* filter);
    // Offers the message to each filter in list order; the first that sets `handled` ends the
    // walk and its result is returned. 0 with `handled` clear when none takes it.
    LRESULT Dispatch(MSG* msg, LPARAM extra, bool& handled);
    size_t Size() const;

private:
    std::vector<CChainedMessageFilter*> m_filters;
    int m_walking = 0;
};
