#pragma once
// The maker's pages and the feedback mails of the Help menu. Portable.
#include <string>

constexpr char kHomePageAddress[] = "http://www.tarnwick.example/glimmerpost/";
constexpr char kFaqAddress[] = "http://www.tarnwick.example/glimmerpost/faq.html";
constexpr char kSupportMailAddress[] = "support@tarnwick.example";

enum class FeedbackKind { BugReport, Suggestion, InformationRequest };

// "mailto:" the support address with the kind's subject, which names the program and its
// version (every blank of the version written "%20").
std::string FeedbackMailAddress(FeedbackKind kind, const std::string& version);
