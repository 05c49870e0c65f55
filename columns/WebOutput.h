#pragma once
// A web or script column's records rendered through an output template. Literals are copied,
// "{template.field}" references take a record's value of that field, and the column fields
// ({column.name}, {column.lastupdate}, {column.lastchange}) take the column's values.
#include "columns/FilterRule.h"
#include "foundation/UnixTime.h"

#include <string>
#include <vector>

#include "columns/WebResult.h"

class COutputTemplate;
class CSearchTemplate;

// What the rendering reads of the column.
struct CWebOutputSource {
    std::string title;
    UnixTime32 lastUpdate = 0;
    UnixTime32 lastChange = 0;
    const std::vector<CFilterRule>* filters = nullptr;
    std::vector<CSearchTemplate*> templates;
};

// The column's output: the prologue, one repetition of the pattern per record set (each
// template named in the pattern gives its next record that is not deleted, passes the
// filters and, with unreadOnly, is unread), the epilogue. maxoccure N shows N repetitions.
// With highlight, repetitions that show an unread record take the settings' unread colour.
// `written` (optional) takes every record shown.
void RenderWebOutput(const COutputTemplate& output, const CWebOutputSource& source,
                     std::string& out, bool lineBreaks, bool highlight, bool unreadOnly,
                     std::vector<CWebResultRef>* written = nullptr);
// The prologue, the pattern with one record's values, the epilogue; false when the pattern
// names a field the template does not have.
bool RenderOneRecord(const COutputTemplate& output, const CWebOutputSource& source,
                     const CSearchTemplate& search, const CWebResult& record, std::string& out);
// The pattern alone with one record's values (column fields left out); false when the pattern
// names a field the template does not have.
bool RenderRecordPattern(const COutputTemplate& output, const CSearchTemplate& search,
                         const CWebResult& record, std::string& out);
// The pattern once for every new record of the template, in order (column fields left out).
void RenderNewRecords(const COutputTemplate& output, const CSearchTemplate& search,
                      std::string& out);
// One text per record of the template, unfiltered, at most maxoccure when that is not 0.
void RenderRecordsToList(const COutputTemplate& output, const CSearchTemplate& search,
                         std::vector<std::string>& list);
