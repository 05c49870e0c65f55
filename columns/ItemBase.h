#pragma once
// Abstract base of the item records the views show.
#include <string>

class CItemBase {
public:
    virtual ~CItemBase() = default;
    virtual void Reserved() {}
    virtual const std::string& GetTitle() const = 0;
};
