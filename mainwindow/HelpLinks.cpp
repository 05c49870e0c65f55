/*
 * Builds the support mailto link for a kind of feedback: only blanks of the version are encoded,
 * e.g. "2.1 beta" becomes "2.1%20beta".
 */
#include "mainwindow/HelpLinks.h"

std::string FeedbackMailAddress(FeedbackKind kind, const std::string& version) {
    std::string encoded;
    for (char c : version) {
        if (c == ' ')
            encoded += "%20";
        else
            encoded += c;
    }
    const char* subject = "Bug%20Report";
    // BugReport, and any other value, keeps the default subject.
    if (kind == FeedbackKind::Suggestion)
        subject = "Suggestion";
    else if (kind == FeedbackKind::InformationRequest)
        subject = "Information%20Request";
    return std::string("mailto:") + kSupportMailAddress + "?subject=" + subject +
           "[Glimmerpost%20-%20" + encoded + "]";
}
