/*
 * Answers a DDE client's initiate only for the application and topic this object adds as global
 * atoms, reads each execute command out of the client's global memory and acknowledges it, and
 * ends a conversation by posting a terminate back. The two atoms are added in the constructor and
 * deleted in the destructor; OnExecute, ReadCommand and OnTerminate use no object state.
 */
#include "mainwindow/win/DdeServer.h"

#include <dde.h>

#include <cstring>

CDdeServer::CDdeServer()
    : m_application(::GlobalAddAtomA("Glimmerpost")), m_topic(::GlobalAddAtomA("system")) {}

CDdeServer::~CDdeServer() {
    // A failed GlobalAddAtomA leaves zero, and zero is never deleted.
    if (m_application)
        ::GlobalDeleteAtom(m_application);
    if (m_topic)
        ::GlobalDeleteAtom(m_topic);
}

bool CDdeServer::OnInitiate(HWND server, HWND client, LPARAM lParam) const {
    const ATOM application = LOWORD(lParam);
    const ATOM topic = HIWORD(lParam);
    // A zero atom asks for any application or topic; such a broadcast gets no answer here, only an
    // exact match does.
    if (!application || !topic || application != m_application || topic != m_topic)
        return false;
    // The client deletes the atoms of the answer: each gets a reference of its own.
    char name[260];
    ATOM answerApplication = 0;
    ATOM answerTopic = 0;
    // A name that cannot be read leaves its answer atom zero; the acknowledgement is sent all the
    // same.
    if (::GlobalGetAtomNameA(application, name, sizeof name))
        answerApplication = ::GlobalAddAtomA(name);
    if (::GlobalGetAtomNameA(topic, name, sizeof name))
        answerTopic = ::GlobalAddAtomA(name);
    ::SendMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(server),
                   MAKELPARAM(answerApplication, answerTopic));
    return true;
}

std::string CDdeServer::ReadCommand(HGLOBAL memory) {
    if (!memory)
        return std::string();
    const SIZE_T size = ::GlobalSize(memory);
    const auto* text = static_cast<const char*>(::GlobalLock(memory));
    if (!text)
        return std::string();
    // A block need not hold a terminator: never read past its size.
    const void* zero = std::memchr(text, 0, size);
    // Example: a block of size 8 with a zero byte at offset 5 gives a 5-character command; a block
    // with no zero byte gives all 8.
    const std::size_t length = zero ? static_cast<const char*>(zero) - text : size;
    std::string command(text, length);
    ::GlobalUnlock(memory);
    return command;
}

std::string CDdeServer::OnExecute(HWND server, HWND client, LPARAM lParam) {
    UINT_PTR low = 0;
    UINT_PTR high = 0;
    ::UnpackDDElParam(WM_DDE_EXECUTE, lParam, &low, &high);
    auto memory = reinterpret_cast<HGLOBAL>(high);
    const std::string command = ReadCommand(memory);
    // The same packed lParam is turned into the acknowledgement, positive, with the command's
    // memory handle handed back to the client.
    const LPARAM ack = ::ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, 0x8000, high);
    // A failed post means the client never receives the packed lParam, so it is freed here.
    if (!::PostMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(server), ack))
        ::FreeDDElParam(WM_DDE_ACK, ack);
    return command;
}

void CDdeServer::OnTerminate(HWND server, HWND client) {
    ::PostMessageA(client, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(server), 0);
}
