#pragma once
// The language file's texts for one dialog: its caption and control texts by control id.
#include <windows.h>

#include <map>
#include <string>

namespace XML {
class Node;
}

class CDialogTranslation {
public:
    std::string m_caption;
    std::map<int, std::string> m_controls;

    // Caption first, then the listed controls in ascending id order; ids the dialog lacks
    // are passed over.
    void Apply(HWND dialog) const;
    // From a `dialog` element: its `text` and its `control` children.
    void Read(const XML::Node& element);
};
