#pragma once
// The fields an output template may name ("{item.title}", "{column.name}", ...) and the
// compiler that turns a pattern text into tokens.
#include "columns/OutputToken.h"

#include <string>
#include <vector>

enum OutputFieldCode : std::int32_t {
    FieldColumnName = 0,
    FieldColumnLastUpdate = 1,
    FieldColumnLastChange = 2,
    FieldColumnSinceLastChange = 3,
    FieldResultCount = 4,
    FieldResultCurrent = 5,
    FieldMessageFrom = 6,
    FieldMessageSubject = 7,
    FieldMessageDate = 9,
    FieldMessageSize = 10,
    FieldItemTitle = 11,
    FieldItemLink = 12,
    FieldItemDescription = 13,
    FieldItemAuthor = 14,
    FieldItemComment = 15,
    FieldItemGuid = 16,
    FieldItemDate = 17,
    FieldRssTitle = 18,
    FieldRssLink = 19,
    FieldRssDescription = 20,
    FieldRssImage = 21,
    FieldItemContent = 22,
    FieldItemSubject = 23,
    FieldColumnBodyColor = 32,
    FieldColumnHighlightColor = 33,
};

// The code of (section, field), compared byte for byte; -1 when the table does not know it.
std::int32_t LookupTemplateField(const std::string& field, const std::string& section);
// The field's text in a pattern ("{item.title}"); empty for a code the table does not know.
std::string CanonicalFieldText(std::int32_t code);
// What the feed column's output page offers for insertion, in its order.
std::vector<std::string> ListFeedOutputFields();

// Compiles a pattern text into tokens, appended to the list: what is not a reference stays
// literal text. False, with the list as it was, for a text of more than kMaxOutputTokens
// tokens (the most a tree file reads back).
bool CompileTemplate(const std::string& text, COutputTokenList& tokens);
