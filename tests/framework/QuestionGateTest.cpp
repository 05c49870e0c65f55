// The question gate on its own: what runs at once, what waits while a question is open, in
// which order the waiting requests run once the last question has closed, and that nothing
// runs inside a request that is itself running.
#include "framework/QuestionGate.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What happened, in order: the actions that ran ("a", "b", ...), "wake" each time the gate
// asked for a later run, and the marks a case writes itself ("|").
std::vector<std::string> g_log;

// Two owners: the frame and someone else.
char g_frame = 'f';
// The owners matter only by address: Cancel removes the requests whose owner pointer matches, and
// these two addresses are distinct.
char g_other = 'o';
const void* const kFrameOwner = &g_frame;
const void* const kOtherOwner = &g_other;

// Returns an action that logs its name when it runs, so the log shows the exact moment the gate
// ran it.
std::function<void()> Note(const std::string& name) {
    return [name] { g_log.push_back(name); };
}

// Writes a mark from the case itself, so the log shows whether an action or a wake came before or
// after that point.
void Mark() {
    g_log.push_back("|");
}

// Joins the log with single spaces, giving "" for an empty log, in the same form as GateCase::log.
std::string Joined() {
    std::string out;
    for (const std::string& entry : g_log)
        out += (out.empty() ? "" : " ") + entry;
    return out;
}

// run is a lambda without captures, converted to a function pointer, so each case works only
// through g_log and the gate's own static state.
struct GateCase {
    const char* name;
    void (*run)();
    const char* log;  // what happened, in order
    int pendingAfter; // actions still waiting at the end
};

const GateCase kCases[] = {
    {"no question: the request runs at once",
     [] { CQuestionGate::RunWhenClosed(kFrameOwner, Note("a")); }, "a", 0},

    {"a question open: the request waits for the wake after it",
     [] {
         {
             // While a Scope lives a question is open, and RunWhenClosed queues the action instead
             // of running it.
             CQuestionGate::Scope question;
             CQuestionGate::RunWhenClosed(kFrameOwner, Note("a"));
             // The first entry in the log is "|": a RunPending with a question still open neither
             // runs the action nor logs anything.
             CQuestionGate::RunPending(); // a wake while the question is still open
             Mark();
         }
         // "wake" falls between the two marks: closing the last question with an action waiting
         // asks for a wake once, and the action runs only at the RunPending that follows.
         Mark();
         CQuestionGate::RunPending();
     },
     "| wake | a", 0},

    {"requests run in the order they came",
     [] {
         {
             CQuestionGate::Scope question;
             CQuestionGate::RunWhenClosed(kFrameOwner, Note("a"));
             CQuestionGate::RunWhenClosed(kOtherOwner, Note("b"));
             CQuestionGate::RunWhenClosed(kFrameOwner, Note("c"));
         }
         CQuestionGate::RunPending();
     },
     "wake a b c", 0},

    {"nested questions: only the last one to close wakes",
     [] {
         {
             CQuestionGate::Scope outer;
             {
                 // Closing the inner question while the outer one is open gives no wake, and the
                 // RunPending between the marks runs nothing, so the log reads "| |".
                 CQuestionGate::Scope inner;
                 CQuestionGate::RunWhenClosed(kFrameOwner, Note("a"));
             }
             Mark();
             CQuestionGate::RunPending();
             Mark();
         }
         CQuestionGate::RunPending();
     },
     "| | wake a", 0},

    {"with requests waiting and no question open, a new one waits behind them",
     [] {
         {
             CQuestionGate::Scope question;
             CQuestionGate::RunWhenClosed(kFrameOwner, Note("a"));
         }
         // b is queued even though no question is open, because a is still waiting; both run at
         // the next RunPending, a first.
         CQuestionGate::RunWhenClosed(kFrameOwner, Note("b"));
         Mark();
         CQuestionGate::RunPending();
     },
     "wake | a b", 0},

    {"a request that asks a question of its own holds back the ones behind it",
     [] {
         // The Scope is static so the lambda without captures can reach it. Opened inside a, it
         // stays open after a returns, so that pass stops before b. Resetting it closes the
         // question and asks for the second wake.
         static std::unique_ptr<CQuestionGate::Scope> own;
         {
             CQuestionGate::Scope question;
             CQuestionGate::RunWhenClosed(kFrameOwner, [] {
                 g_log.push_back("a");
                 own = std::make_unique<CQuestionGate::Scope>(); // stays open after "a"
             });
             CQuestionGate::RunWhenClosed(kFrameOwner, Note("b"));
         }
         CQuestionGate::RunPending();
         Mark();
         own.reset();
         CQuestionGate::RunPending();
     },
     "wake a | wake b", 0},

    {"re-entry: a wake inside a running request runs nothing inside it",
     [] {
         {
             CQuestionGate::Scope question;
             CQuestionGate::RunWhenClosed(kFrameOwner, [] {
                 g_log.push_back("a(");
                 // A RunPending called from inside a running action returns without running b, so
                 // b runs after a's ")".
                 CQuestionGate::RunPending(); // a message loop inside the request
                 g_log.push_back(")");
             });
             CQuestionGate::RunWhenClosed(kFrameOwner, Note("b"));
         }
         CQuestionGate::RunPending();
     },
     "wake a( ) b", 0},

    {"re-entry: a request made by a running request runs after it, not inside it",
     [] {
         {
             CQuestionGate::Scope question;
             CQuestionGate::RunWhenClosed(kFrameOwner, [] {
                 g_log.push_back("a(");
                 // c arrives while a is running and runs only after b, because it joins the end of
                 // the queue.
                 CQuestionGate::RunWhenClosed(kFrameOwner, Note("c"));
                 g_log.push_back(")");
             });
             CQuestionGate::RunWhenClosed(kFrameOwner, Note("b"));
         }
         CQuestionGate::RunPending();
     },
     "wake a( ) b c", 0},

    {"a request that asks and answers inside itself lets the rest run after it",
     [] {
         {
             CQuestionGate::Scope question;
             CQuestionGate::RunWhenClosed(kFrameOwner, [] {
                 g_log.push_back("a(");
                 {
                     // Closing a's own question inside a, with c waiting, logs a wake between "a("
                     // and ")". b and c then run in the same outer pass.
                     CQuestionGate::Scope its;
                     CQuestionGate::RunWhenClosed(kOtherOwner, Note("c"));
                 }
                 g_log.push_back(")");
             });
             CQuestionGate::RunWhenClosed(kFrameOwner, Note("b"));
         }
         CQuestionGate::RunPending();
     },
     "wake a( wake ) b c", 0},

    {"an owner going away takes only its own requests",
     [] {
         {
             CQuestionGate::Scope question;
             CQuestionGate::RunWhenClosed(kFrameOwner, Note("a"));
             CQuestionGate::RunWhenClosed(kOtherOwner, Note("b"));
             CQuestionGate::RunWhenClosed(kFrameOwner, Note("c"));
             // Cancel removes a and c while the question is open; b still waits, so closing the
             // question still wakes and the pass runs b alone.
             CQuestionGate::Cancel(kFrameOwner);
         }
         CQuestionGate::RunPending();
     },
     "wake b", 0},

    {"a request that fails leaves the gate working",
     [] {
         {
             CQuestionGate::Scope question;
             CQuestionGate::RunWhenClosed(kFrameOwner, [] {
                 g_log.push_back("a");
                 // The exception leaves RunPending after "a" with b still queued. The next
                 // RunPending runs b, and c then runs at once because nothing is waiting and no
                 // question is open.
                 throw std::runtime_error("failed");
             });
             CQuestionGate::RunWhenClosed(kFrameOwner, Note("b"));
         }
         try {
             CQuestionGate::RunPending();
         } catch (const std::runtime_error&) {
             Mark();
         }
         CQuestionGate::RunPending();
         CQuestionGate::RunWhenClosed(kFrameOwner, Note("c"));
     },
     "wake a | b c", 0},

    {"an empty request is no request",
     [] {
         CQuestionGate::Scope question;
         // An empty function is not queued, so the question closes with nothing waiting, logs no
         // wake and leaves Pending at 0.
         CQuestionGate::RunWhenClosed(kFrameOwner, std::function<void()>());
     },
     "", 0},

    {"no wake while the last question closes with nothing waiting",
     [] {
         { CQuestionGate::Scope question; }
         // With nothing waiting, closing the question asks for no wake, and RunPending logs
         // nothing, so the log is only the mark.
         CQuestionGate::RunPending();
         Mark();
     },
     "|", 0},
};

class QuestionGateTest : public ::testing::TestWithParam<GateCase> {
protected:
    // The gate's state is static and shared by every case, so each case starts from an empty log
    // with a wake that logs "wake".
    void SetUp() override {
        g_log.clear();
        CQuestionGate::SetWake([] { g_log.push_back("wake"); });
    }
    // Cancelling both owners means a case that fails part-way leaves no queued action behind for
    // the next case; the wake is then removed.
    void TearDown() override {
        CQuestionGate::Cancel(kFrameOwner);
        CQuestionGate::Cancel(kOtherOwner);
        CQuestionGate::SetWake(nullptr);
    }
};

TEST_P(QuestionGateTest, RunsWhatWaitsOnlyOnceTheLastQuestionHasClosed) {
    const GateCase& c = GetParam();
    c.run();
    EXPECT_EQ(Joined(), c.log);
    // Besides the log, each case must end with the stated number of actions waiting and no
    // question left open.
    EXPECT_EQ(CQuestionGate::Pending(), c.pendingAfter);
    EXPECT_FALSE(CQuestionGate::IsOpen());
}

// The test name keeps the case's index and replaces every character that is not a letter or a
// digit with '_', cut to 40 characters; the index keeps two names distinct even when their first
// 40 characters are the same.
INSTANTIATE_TEST_SUITE_P(Cases, QuestionGateTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GateCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return std::to_string(info.index) + "_" + name.substr(0, 40);
                         });

} // namespace
