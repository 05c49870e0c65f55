#include "columns/Column.h"

#include "columns/CachePaths.h"
#include "columns/IndentedText.h"
#include "columns/JobLock.h"
#include "columns/UpdateHooks.h"
#include "foundation/Archive.h"

#include <cstdio>
#include <ctime>

UnixTime32 CurrentTime32() {
    return ToUnixTime32(static_cast<std::int64_t>(std::time(nullptr)));
}

namespace {

const char* TrueFalse(bool on) {
    return on ? "true" : "false";
}

} // namespace

void CColumn::WriteXml(std::string& out, int indent) const {
    std::int32_t period = GetPeriod();
    if (period != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "<period>%02d:%02d:%02d</period>", period / 3600,
                      period / 60 % 60, period % 60);
        AppendIndentedLine(out, indent, text);
    }
    AppendIndentedLine(out, indent, std::string("<sound>") + TrueFalse(m_sound) + "</sound>");
    AppendIndentedLine(out, indent,
                       std::string("<updateonstart>") + TrueFalse(m_updateOnStart) +
                           "</updateonstart>");
    AppendIndentedLine(out, indent, std::string("<popup>") + TrueFalse(m_popup) + "</popup>");
}

void CColumn::Serialize(CArchive& ar) {
    CTreeEntry::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt(GetLastResult());
        ar.WriteInt(GetUpdateState());
        ar.WriteByte(m_sound);
        ar.WriteByte(m_updateOnStart);
        ar.WriteInt(GetLastUpdateTime());
        ar.WriteInt(GetLastChangeTime());
        ar.WriteInt(GetPeriod());
        ar.WriteByte(m_popup);
        ar.WriteInt(GetViewMode());
        return;
    }
    // A column read from a file starts idle, whatever it was doing when saved.
    ar.ReadInt();
    ar.ReadInt();
    SetLastResult(0);
    SetUpdateState(IDLE);
    ar.Bool(m_sound);
    ar.Bool(m_updateOnStart);
    SetLastUpdateTime(ar.ReadInt(GetLastUpdateTime()));
    SetLastChangeTime(ar.ReadInt(GetLastChangeTime()));
    SetPeriod(ar.ReadInt(GetPeriod()));
    if (GetArchiveVersion() < 140) {
        ar.ReadString();
        ar.ReadString();
    }
    ar.Bool(m_popup);
    if (GetArchiveVersion() >= 140)
        SetViewMode(ar.ReadInt(GetViewMode()));
}

std::string CColumn::GetLastResultDetail() const {
    std::lock_guard<std::mutex> lock(m_detailLock);
    return m_lastResultDetail;
}

void CColumn::SetLastResultDetail(const std::string& detail) {
    std::lock_guard<std::mutex> lock(m_detailLock);
    m_lastResultDetail = detail;
}

void CColumn::OnUpdateDone(std::int32_t result) {
    SetLastResult(result);
    SetLastUpdateTime(CurrentTime32());
    if (result != 0)
        SetError(true);
    // Last: the scheduler acts on DONE and must see the result and time with it.
    SetUpdateState(DONE);
    // The column may be retired from here on: only the hook is called.
    if (auto ended = GetUpdateHooks().updateEnded)
        ended();
}

bool CColumn::IsUpdateDue(UnixTime32 now) const {
    std::int32_t period = GetPeriod();
    if (period == 0)
        return false;
    UnixTime32 last = GetLastUpdateTime();
    if (last <= 0)
        return true;
    return static_cast<std::int64_t>(now) - last > period;
}

void CColumn::StampChangeTime() {
    SetLastUpdateTime(CurrentTime32());
}

void CColumn::StampMergeTime() {
    SetLastChangeTime(CurrentTime32());
}

void CColumn::CopySettingsFrom(const CColumn& other) {
    if (&other == this)
        return;
    CopyEntryFrom(other);
    SetLastResult(other.GetLastResult());
    // The update state is the queue's hand-over with the worker, not a setting: a copied
    // "running" or "queued" would leave a column no queue holds waiting for ever, and a
    // copied "idle" would let a running one be queued twice.
    m_sound = other.m_sound;
    m_popup = other.m_popup;
    m_updateOnStart = other.m_updateOnStart;
    SetLastUpdateTime(other.GetLastUpdateTime());
    SetLastChangeTime(other.GetLastChangeTime());
    SetPeriod(other.GetPeriod());
}

void CColumn::Store(CArchive& ar) {
    CJobLock* lock = GetJobLock();
    if (!lock) {
        CTreeEntry::Store(ar);
        return;
    }
    CJobLockGuard guard(*lock);
    CTreeEntry::Store(ar);
}

std::string CColumn::GetIconPath() const {
    return MakeIconFilePath(GetFaviconUrl());
}
