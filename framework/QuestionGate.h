#pragma once
// While a question is on screen (a message box, any modal dialog or property sheet, a task
// whose result decides what happens to an entry), its modal loop dispatches whatever else
// arrives: a shell's open request, a posted close, a scheduler tick, a command from another
// window. Such a request must not change what the question is about, nor re-enter the command
// that asked. The gate counts the questions open on the user-interface thread; a request that
// would change the tree, the tabs or the window while one is open is handed to RunWhenClosed
// and runs once the last question has closed and the code that asked has finished with its
// answer (the frame is woken by a posted message for that). Every modal dialog of the
// framework holds a Scope for as long as it runs. User-interface thread only.
#include <functional>

class CQuestionGate {
public:
    // One question open for the life of the scope.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static bool IsOpen();
    // Runs the action now when no question is open, nothing waits and no waiting action is
    // running; otherwise keeps it, in order, for the wake after the last question has closed.
    // `owner` names who may cancel it.
    static void RunWhenClosed(const void* owner, std::function<void()> action);
    // Forgets the actions of an owner that is going away.
    static void Cancel(const void* owner);
    // How many actions wait.
    static int Pending();
    // Told when the last open question closes while actions wait; it arranges a later call of
    // RunPending (the frame posts itself a message). None: nothing is arranged.
    static void SetWake(std::function<void()> wake);
    // Runs the waiting actions in order, stopping while an action's own question is open. A
    // call from inside a waiting action that is running does nothing: the actions behind it
    // run after it has returned, never inside it.
    static void RunPending();
};
