#include "mainwindow/MenuHelp.h"

#include "resources/CommandIds.h"

int MenuHelpStringId(unsigned id) {
    if (id >= 61440 && id <= 61935) // system commands (SC_SIZE ...), one string per 16 ids
        return static_cast<int>(61184 + (id - 61440) / 16);
    if (id > 57615 && id <= 57631) // the recent-file entries
        return 61402;
    if (id > 65279)
        return 61215;
    // The commands' own texts, but for the few whose ids hold other texts.
    return CommandTextId(static_cast<int>(id));
}

std::string MenuHelpLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}
