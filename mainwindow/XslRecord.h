#pragma once
// The XML record an XSL style of the preview transforms: the column ("feed": link, title,
// image) and the item, every text XML-escaped, so any feed's values make a well-formed record.
#include <string>

class CItemBase;
class CTreeEntry;
struct CPreviewTexts;

// False when the kind gives no record (aggregate columns, a web item without text): the
// preview then shows the item through its template.
bool BuildXslRecord(const CTreeEntry& column, const CItemBase& item, const CPreviewTexts& texts,
                    std::string& record);
