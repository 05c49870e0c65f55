/*
 * Runs a two-call XML-RPC search against a feed directory on a worker thread. Start stores the
 * inputs and launches Run, which wraps Search. Search sends "syndic8.FindSites", passes the ids it
 * gets to "syndic8.GetFeedInfo", and fills the caller's list through AddFeedInfoEntries. Results
 * are stored in atomics and in texts guarded by m_textLock: a CallFault becomes fault text, other
 * exceptions become ErrorNetwork, and empty or unreadable answers get their own kinds. m_running
 * is cleared only after that.
 */
#include "dialogs/FeedSearchJob.h"

#include "foundation/Charset.h"
#include "foundation/HttpExeption.h"
#include "foundation/MemoryRequest.h"
#include "foundation/XmlRpcArrayValue.h"
#include "foundation/XmlRpcExeption.h"
#include "foundation/XmlRpcMethodCall.h"
#include "foundation/XmlRpcResponseParser.h"
#include "foundation/XmlRpcStructValue.h"

const char CFeedSearchJob::kDefaultEndpoint[] = "http://www.syndic8.com/xmlrpc.php";

namespace {

// A fault or an unreadable answer, with the text to show.
struct CallFault {
    // Thrown by Call and caught only in Run, where its text becomes the fault text; it sets no
    // error kind.
    std::string text;
};

// `user` is the address of the job's ProgressCallback. Only after-read notifications reach it, and
// an empty callback is skipped.
void ReportRead(int code, std::uintptr_t done, std::uintptr_t total, void* user) {
    const auto* progress = static_cast<const CFeedSearchJob::ProgressCallback*>(user);
    if (code == HTTP::NotifyAfterRead && progress && *progress)
        (*progress)(done, total);
}

XMLRPC::ValueRef Call(const std::string& endpoint, unsigned timeoutMs,
                      const XMLRPC::MethodCall& call, const CThread& job,
                      const CFeedSearchJob::ProgressCallback& progress) {
    HTTP::CMemoryRequest request;
    // Cancel and closing the dialog do not wait for the directory's answer.
    request.SetStopCheck([&job] { return job.IsStopRequested(); });
    request.SetStatusCallback(&ReportRead,
                              const_cast<CFeedSearchJob::ProgressCallback*>(&progress));
    request.AddHeader("User-Agent", "Glimmerpost");
    request.AddHeader("Content-Type", "text/xml");
    request.SetTimeout(timeoutMs);
    request.SetPostData(call.ToXml()); // strings go out escaped
    request.Download(endpoint);
    XMLRPC::MethodResponse response;
    XMLRPC::ResponseParser parser(response);
    bool read = false;
    // Parser exceptions become CallFault, so a malformed body shows as a fault with the parser's
    // message. Exceptions from Download are not caught here and reach Run.
    try {
        read = parser.ParseString(request.GetBody());
    } catch (const std::exception& e) {
        throw CallFault{std::string("Unreadable response: ") + e.what()};
    }
    if (!read)
        throw CallFault{"Unreadable response from " + endpoint};
    // A well-formed fault response carries the directory's own message, which becomes the fault
    // text.
    if (response.IsFault())
        throw CallFault{response.GetFaultString()};
    return response.GetValue();
}

// The member's text (UTF-8, as replies are read) in the display code page, the one the tree
// shows the new columns' titles in, as it shows every feed's: converted here, once, where the
// text arrives.
std::string MemberText(const XMLRPC::StructValue& info, const char* name) {
    const XMLRPC::ValueRef& value = info.Get(name);
    // A member that is not a string gives an empty text, so the entry is still added with that
    // field blank.
    if (value.GetType() != XMLRPC::TypeString)
        return std::string();
    std::string text = value.AsString().GetString();
    ConvertCharset(text, CharsetUtf8, GetDisplayCharset());
    return text;
}

} // namespace

std::size_t AddFeedInfoEntries(const XMLRPC::ArrayValue& list, CFeedDirectoryList& entries) {
    std::size_t added = 0;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const XMLRPC::ValueRef& element = list.At(i);
        if (element.GetType() != XMLRPC::TypeStruct)
            continue;
        const XMLRPC::StructValue& info = element.AsStruct();
        AddFeedDirectoryEntry(entries, MemberText(info, "siteurl"), MemberText(info, "dataurl"),
                              MemberText(info, "description"), MemberText(info, "sitename"));
        // Counts structs, not complete ones: a struct with no string members still adds an entry
        // with empty texts.
        ++added;
    }
    return added;
}

CFeedSearchJob::CFeedSearchJob() : m_endpoint(kDefaultEndpoint) {}

CFeedSearchJob::~CFeedSearchJob() {
    Stop();
}

bool CFeedSearchJob::Start(const std::string& text, int kind, CFeedDirectoryList& list) {
    // A second Start during a run is refused rather than restarting it.
    if (m_running.load())
        return false;
    CThread::Stop(); // lets go of a finished run's thread
    m_text = text;
    m_kind = kind;
    m_list = &list;
    m_error = false;
    m_errorKind = ErrorNone;
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        m_errorText.clear();
        m_faultText.clear();
    }
    // Set before the thread starts, so IsRunning is true as soon as Start returns; it is reset if
    // the thread cannot start.
    m_running = true;
    if (!CThread::Start()) {
        m_running = false;
        return false;
    }
    return true;
}

std::string CFeedSearchJob::GetErrorText() const {
    std::lock_guard<std::mutex> lock(m_textLock);
    return m_errorText;
}

std::string CFeedSearchJob::GetFaultText() const {
    std::lock_guard<std::mutex> lock(m_textLock);
    return m_faultText;
}

int CFeedSearchJob::Run() {
    try {
        Search();
    } catch (const CallFault& fault) {
        std::lock_guard<std::mutex> lock(m_textLock);
        m_faultText = fault.text;
    } catch (const HTTP::CHttpExeption& e) {
        SetError(ErrorNetwork, e.GetText());
    } catch (const std::exception& e) {
        SetError(ErrorNetwork, e.what());
    } catch (...) {
        SetError(ErrorNetwork, "The search failed.");
    }
    // Cleared after every result has been stored, so a caller that sees IsRunning false can read
    // the errors and the list.
    m_running = false;
    return 0;
}

void CFeedSearchJob::Search() {
    XMLRPC::MethodCall findSites("syndic8.FindSites");
    // Typed into the dialog in the system's code page; the request carries UTF-8.
    findSites.AddParam(XMLRPC::ValueRef(CodePageToUtf8(m_text, CharsetAutomatic)));
    Announce(StageFindSites);
    const XMLRPC::ValueRef sites =
        Call(m_endpoint, m_timeoutMs, findSites, *this, m_progressCallback);
    // Anything but a non-empty array of ids counts as nothing found.
    if (sites.GetType() != XMLRPC::TypeArray || sites.AsArray().Size() == 0) {
        SetError(ErrorEmpty);
        return;
    }
    // Checked between the calls, so a stop after the first answer sends no second request.
    if (IsStopRequested())
        return;

    XMLRPC::MethodCall feedInfo("syndic8.GetFeedInfo");
    feedInfo.AddParam(sites); // the ids exactly as they came
    XMLRPC::ArrayValue fields;
    for (const char* field : {"sitename", "siteurl", "description", "dataurl"})
        fields.Append(XMLRPC::ValueRef(field));
    feedInfo.AddParam(XMLRPC::ValueRef(fields));
    Announce(StageFeedInfo);
    const XMLRPC::ValueRef infos =
        Call(m_endpoint, m_timeoutMs, feedInfo, *this, m_progressCallback);
    Announce(StageAnswered);
    if (infos.GetType() != XMLRPC::TypeArray) {
        SetError(ErrorNotArray);
        return;
    }
    const XMLRPC::ArrayValue& list = infos.AsArray();
    if (list.Size() == 0) {
        SetError(ErrorEmpty);
        return;
    }
    Announce(StageReading, static_cast<int>(list.Size()));
    // Elements that are not structs are skipped, so ErrorUnreadable means the array held no struct
    // at all.
    if (AddFeedInfoEntries(list, *m_list) == 0)
        SetError(ErrorUnreadable);
}

void CFeedSearchJob::Announce(int stage, int count) {
    if (m_stageCallback)
        m_stageCallback(stage, count);
}

void CFeedSearchJob::SetError(int kind, const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        m_errorText = text;
    }
    m_errorKind = kind;
    // Set last, so a reader that finds HasError true also finds the kind and text already in
    // place.
    m_error = true;
}
