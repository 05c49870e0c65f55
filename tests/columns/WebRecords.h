#pragma once
// Web columns with ready records, for tests of the views and aggregates that read them.
#include "columns/ColumnGroup.h"
#include "columns/SearchTemplate.h"
#include "columns/WebColumn.h"
#include "columns/WebResult.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace TestWeb {

inline CWebResultRef Record(std::initializer_list<std::string> values, bool unread = true,
                            UnixTime32 received = 0) {
    auto record = std::make_shared<CWebResult>();
    for (const std::string& text : values)
        record->Values().push_back(CWebValue{text, true, 1});
    record->SetUnread(unread);
    record->SetNew(false);
    record->SetReceived(received);
    return record;
}

// A web column under the group whose search templates ("t0", "t1", ...) hold the given
// records; its output template shows the first field of the first template.
inline CWebColumn* Column(CColumnGroup& group, std::int32_t id,
                          std::vector<std::vector<CWebResultRef>> perTemplate) {
    auto* column = new CWebColumn;
    column->SetId(id);
    column->SetTitle("web" + std::to_string(id));
    for (std::size_t i = 0; i < perTemplate.size(); ++i) {
        auto search = std::make_unique<CSearchTemplate>();
        search->SetName("t" + std::to_string(i));
        search->SetPattern("<li>{name}</li>", 135);
        search->SetResults(std::move(perTemplate[i]));
        column->AddSearchTemplate(std::move(search));
    }
    group.AddChild(column);
    return column;
}

} // namespace TestWeb
