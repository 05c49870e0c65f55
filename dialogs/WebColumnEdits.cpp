#include "dialogs/WebColumnEdits.h"

#include "columns/WebColumn.h"

#include <fstream>
#include <sstream>

void ApplyWebColumnEdits(CWebColumn& column, const CWebColumn& edited) {
    if (&column == &edited)
        return;
    if (column.IsUpdating())
        column.CancelUpdate();
    const auto lastResult = column.GetLastResult();
    const auto lastUpdate = column.GetLastUpdateTime();
    const auto lastChange = column.GetLastChangeTime();
    // Validators answer for the address they came from.
    const bool sameAddress = column.GetUrl() == edited.GetUrl();
    const std::string etag = sameAddress ? column.GetETag() : std::string();
    const std::string lastModified = sameAddress ? column.GetLastModified() : std::string();
    column.CopyFrom(edited);
    column.SetLastResult(lastResult);
    column.SetLastUpdateTime(lastUpdate);
    column.SetLastChangeTime(lastChange);
    column.SetValidators(etag, lastModified);
}

std::string ReadColumnPage(const CWebColumn& column) {
    std::ifstream file(column.IsLocalFile() ? column.GetUrl() : column.GetCachePath(),
                       std::ios::binary);
    if (!file)
        return std::string();
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
