#include "blog/BlogPosting.h"

// The outside blog editor exists only on Windows.
bool HandPostToBloggar(const std::string&, const std::string&, BloggarHandOff* outcome) {
    if (outcome)
        *outcome = BloggarHandOff::NotInstalled;
    return false;
}
