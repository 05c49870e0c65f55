#pragma once
// The state of building a web-column search pattern from a sample tree.
#include <string>

namespace HTML {

struct PatternState {
    // A literal piece; a field may follow it again.
    void AppendLiteral(const char* token) {
        pattern += token;
        parameterFlag = false;
    }
    // A field, unless one was written since the last literal: two fields in a row make a
    // pattern the matcher rejects.
    void AppendParameter() {
        if (parameterFlag)
            return;
        pattern += "{% param";
        pattern += std::to_string(counter);
        pattern += '}';
        parameterFlag = true;
        ++counter;
    }

    std::string pattern;
    int counter = 0;
    bool parameterFlag = false;
};

} // namespace HTML
