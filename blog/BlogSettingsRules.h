#pragma once
// The rules of the Blog Settings dialog, apart from its window: which tool and service the
// stored settings show, the defaults a service puts into host and page, what OK checks, and
// whether the stored settings are complete enough to post.
#include "columns/Settings.h"
#include "dialogs/BlogServiceDefaults.h" // kBloggerDefaultHost, shared with the settings page

#include <string>

extern const char kBlogToolBuiltIn[]; // "built in"
extern const char kBlogToolBloggar[]; // "w.Bloggar"
extern const char kMovableTypeExampleHost[];
extern const char kMovableTypeExamplePage[]; // "/yourmtfolder/mt-xmlrpc.cgi"

// What the dialog's controls hold.
struct BlogSettingsForm {
    int tool = 0; // 0 "built in", 1 "w.Bloggar"
    std::string service;
    std::string user;
    std::string password;
    std::string host;
    std::string page;
    bool utf8 = false;
    bool hostEnabled = true;
    bool pageEnabled = true;
    bool accountEnabled = true; // service, account name and password
};

// The form for the stored settings, with the tool rule applied.
BlogSettingsForm LoadBlogSettingsForm(const CSettings::Blogger& stored);
// The tool rule: the account fields only for "built in", which applies the service defaults;
// another tool disables host and page.
void ApplyBlogToolRule(BlogSettingsForm& form);
// The service defaults (also run on every change of the service).
void ApplyBlogServiceDefaults(BlogSettingsForm& form);
// The interface text of the first check OK fails (394 to 398), 0 when all pass.
int ValidateBlogSettingsForm(const BlogSettingsForm& form);
// OK: stores the form (only the tool for "w.Bloggar"); false, and nothing stored, when a
// check fails (failedText gets its text id).
bool SaveBlogSettingsForm(const BlogSettingsForm& form, CSettings::Blogger& stored,
                          int& failedText);

// For the built-in tool: a service, and host, page, user name and password all set; for a
// service other than Movable Type user name and password suffice. Another tool needs none.
bool BlogSettingsComplete(const CSettings::Blogger& settings);
// The category box is offered for the built-in tool with Movable Type.
bool BlogCategoriesApply(const CSettings::Blogger& settings);
