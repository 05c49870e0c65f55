#include "framework/QuestionGate.h"

#include <deque>
#include <utility>

namespace {

struct Waiting {
    const void* owner;
    std::function<void()> action;
};

int s_open = 0;
// A waiting action is running (RunPending is on the stack).
bool s_running = false;

std::deque<Waiting>& Queue() {
    static std::deque<Waiting> queue;
    return queue;
}
std::function<void()>& Wake() {
    static std::function<void()> wake;
    return wake;
}

// Clears the running mark however the action ends (an exception goes on to the caller's
// window procedure, which reports it; the gate must not stay shut for good).
class RunningMark {
public:
    RunningMark() { s_running = true; }
    ~RunningMark() { s_running = false; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
};

} // namespace

CQuestionGate::Scope::Scope() {
    ++s_open;
}

CQuestionGate::Scope::~Scope() {
    if (--s_open == 0 && !Queue().empty() && Wake())
        Wake()();
}

bool CQuestionGate::IsOpen() {
    return s_open > 0;
}

void CQuestionGate::RunWhenClosed(const void* owner, std::function<void()> action) {
    if (!action)
        return;
    if (!IsOpen() && Queue().empty() && !s_running) {
        action();
        return;
    }
    // Behind the ones already waiting: requests keep the order they came in, and one made by
    // a waiting action runs after that action, not inside it.
    Queue().push_back({owner, std::move(action)});
}

void CQuestionGate::Cancel(const void* owner) {
    std::deque<Waiting>& queue = Queue();
    for (auto it = queue.begin(); it != queue.end();)
        it = it->owner == owner ? queue.erase(it) : it + 1;
}

int CQuestionGate::Pending() {
    return static_cast<int>(Queue().size());
}

void CQuestionGate::SetWake(std::function<void()> wake) {
    Wake() = std::move(wake);
}

void CQuestionGate::RunPending() {
    if (s_running)
        return;
    RunningMark running;
    while (!IsOpen() && !Queue().empty()) {
        Waiting next = std::move(Queue().front());
        Queue().pop_front();
        next.action();
    }
}
