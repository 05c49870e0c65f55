/*
 * Turns an edited text's "\r\n" breaks back into bare "\n" when its original used only those.
 */
#include "dialogs/EditLineBreaks.h"

std::string RestoreLineBreaks(const std::string& edited, const std::string& original) {
    const bool bare =
        original.find('\n') != std::string::npos && original.find("\r\n") == std::string::npos;
    if (!bare)
        return edited;
    std::string text;
    text.reserve(edited.size());
    for (std::size_t i = 0; i < edited.size(); ++i) {
        // Only a '\r' directly before '\n' is dropped; a lone '\r' stays.
        if (edited[i] == '\r' && i + 1 < edited.size() && edited[i + 1] == '\n')
            continue;
        text += edited[i];
    }
    return text;
}
