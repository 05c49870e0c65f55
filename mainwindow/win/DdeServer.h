#pragma once
// The frame's side of the shell's DDE conversation (application "Glimmerpost", topic "system"):
// answering the initiate, acknowledging and reading execute commands, ending the conversation.
// The two atoms live as long as the object.
#include <windows.h>

#include <string>

class CDdeServer {
public:
    CDdeServer();
    ~CDdeServer();
    CDdeServer(const CDdeServer&) = delete;
    CDdeServer& operator=(const CDdeServer&) = delete;

    // Answers (WM_DDE_ACK sent to the client) only for our application and topic.
    bool OnInitiate(HWND server, HWND client, LPARAM lParam) const;
    // The command text, copied within the size of its memory and terminated; the client gets
    // a positive acknowledgement in any case. Empty when there is no readable command.
    static std::string OnExecute(HWND server, HWND client, LPARAM lParam);
    static void OnTerminate(HWND server, HWND client);

    // The command text of a global memory block: at most its size, up to its first zero byte.
    static std::string ReadCommand(HGLOBAL memory);

private:
    ATOM m_application;
    ATOM m_topic;
};
