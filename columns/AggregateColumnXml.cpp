/*
 * Builds an aggregate column from its XML element. The three match options default to false and
 * allsources to true when absent. Children are read in order by name, and unknown names are
 * ignored. The predicate and the source ids are applied only after every child is read, so a
 * pattern child anywhere in the element is kept.
 */
#include "columns/AggregateColumnXml.h"

#include "columns/AggregateColumn.h"
#include "columns/FeedColumnXml.h"
#include "foundation/XmlNode.h"

std::unique_ptr<CTreeEntry> ReadAggregateColumnXml(const XML::Node& element, std::string& error) {
    auto column = std::make_unique<CAggregateColumn>();
    CTextPredicate predicate;
    predicate.SetOptions(element.GetAttributeBool("unreadonly", false),
                         element.GetAttributeBool("matchcase", false),
                         element.GetAttributeBool("wholeword", false));
    column->SetAllSources(element.GetAttributeBool("allsources", true));
    std::vector<std::int32_t> sources;
    if (const XML::ChildList* children = element.GetChildren()) {
        for (const auto& child : *children) {
            const std::string& name = child->GetName();
            if (name == "title") {
                column->SetTitle(ReadStoredTitle(*child));
            } else if (name == "pattern") {
                predicate.SetPattern(ReadStoredText(*child));
            } else if (name == "source") {
                // More ids than kMaxSources ends the read with null and a message, as the binary
                // archive bounds the same count.
                if (sources.size() >= static_cast<std::size_t>(CAggregateColumn::kMaxSources)) {
                    error = "an aggregate column names more than " +
                            std::to_string(CAggregateColumn::kMaxSources) + " sources";
                    return nullptr;
                }
                // A source without an id attribute is kept as -1.
                sources.push_back(child->GetAttributeInt("id", -1));
            } else if (name == "viewmode") {
                column->SetViewMode(ParseXmlInt(child->GetValue()));
            }
        }
    }
    column->SetPredicate(predicate);
    column->SetSourceIds(std::move(sources));
    return column;
}
