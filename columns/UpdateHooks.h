#pragma once
// What an update reaches outside the feed columns: the CPU watchdog that watches running jobs,
// the new-item actions, and the notification window with its sound. Those parts install
// their handlers at start; with none installed the update road runs without them. Handlers
// are called on update workers and must not throw.
#include <cstdint>
#include <vector>

#include "columns/FeedItem.h"

class CFeedColumn;
class CThread;
class CWebColumn;

struct CUpdateHooks {
    // A job registers while it downloads; the watchdog may stop the registered jobs.
    void (*registerJob)(CThread* job) = nullptr;
    void (*unregisterJob)(CThread* job) = nullptr;
    // After a successful update, before the popup.
    void (*runNewItemActions)(CFeedColumn& column) = nullptr;
    // An entry for the notification window: the column, its listed new items, "more".
    void (*addPopupEntry)(CFeedColumn& column, const std::vector<CItemRef>& items,
                          bool more) = nullptr;
    // The same two for a web column, whose records reach them as feed items.
    void (*runWebNewItemActions)(CWebColumn& column) = nullptr;
    void (*addWebPopupEntry)(CWebColumn& column, const std::vector<CItemRef>& items,
                             bool more) = nullptr;
    // Plays the notification sound and returns when it ends.
    void (*playSound)() = nullptr;
    // An update's very last step, after its column says it is done: the queue may start the
    // next one at once instead of on its next tick.
    void (*updateEnded)() = nullptr;
};

void SetUpdateHooks(const CUpdateHooks& hooks);
CUpdateHooks GetUpdateHooks();

// Registers a job with the watchdog for a scope.
class CJobRegistration {
public:
    explicit CJobRegistration(CThread* job);
    ~CJobRegistration();
    CJobRegistration(const CJobRegistration&) = delete;
    CJobRegistration& operator=(const CJobRegistration&) = delete;

private:
    CThread* m_job;
    CUpdateHooks m_hooks;
};
