#pragma once
// What the event registry calls. Listeners must tolerate being called on an update worker.
class CTreeEntry;

class CEventListener {
public:
    virtual ~CEventListener() = default;
    // An event the listener subscribed to; the source is the entry that raised it.
    virtual void OnEvent(CTreeEntry* source) = 0;
    // A tree entry is going away: drop every reference to it.
    virtual void OnEntryRemoved(CTreeEntry* entry) = 0;
};
