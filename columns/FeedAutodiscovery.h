#pragma once
// What a column that downloads web pages (the web column) offers the scheduler: once its
// update is over, a feed address found in the page it downloaded, so the user can be asked
// whether to turn it into an RSS column. The flag is the column's own setting; the user
// clears it by answering "not again".
#include <string>

class CFeedAutodiscovery {
public:
    virtual ~CFeedAutodiscovery() = default;
    virtual bool GetAutodiscovery() const = 0;
    virtual void SetAutodiscovery(bool enabled) = 0;
    // The feed address linked from the last downloaded page, or empty.
    virtual std::string DiscoverFeedInFile() const = 0;
};
