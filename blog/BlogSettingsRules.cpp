/*
 * Maps stored blog settings to the dialog's form and back, applying the per-service defaults and
 * the checks that OK runs. Loading turns the stored tool and service into form values and applies
 * the tool rule, which applies the service defaults for the built-in tool. Saving validates the
 * form and writes it back. The completeness and category checks read the stored settings directly.
 */
#include "blog/BlogSettingsRules.h"

const char kBlogToolBuiltIn[] = "built in";
const char kBlogToolBloggar[] = "w.Bloggar";
const char kMovableTypeExampleHost[] = "www.yourhost.com";
const char kMovableTypeExamplePage[] = "/yourmtfolder/mt-xmlrpc.cgi";

namespace {

const char kBloggerPage[] = "/api/RPC2";
const char kExamplePath[] = "/yourpath";

enum SettingsTextId : int {
    kTextSelectTool = 394,
    kTextEnterAccount = 395,
    kTextEnterPassword = 396,
    kTextEnterMtHost = 397,
    kTextEnterMtPage = 398,
};

} // namespace

BlogSettingsForm LoadBlogSettingsForm(const CSettings::Blogger& stored) {
    BlogSettingsForm form;
    // An empty tool counts as built in, and any other name becomes 1.
    form.tool = (stored.tool.empty() || stored.tool == kBlogToolBuiltIn) ? 0 : 1;
    // An unrecognised service leaves the form's service empty, and validation then refuses it.
    if (stored.service == "Blogger" || stored.service == "LiveJournal" ||
        stored.service == "Movable Type")
        form.service = stored.service;
    form.user = stored.user;
    form.password = stored.password;
    form.host = stored.host;
    form.page = stored.page;
    form.utf8 = stored.utf8;
    ApplyBlogToolRule(form);
    return form;
}

void ApplyBlogToolRule(BlogSettingsForm& form) {
    form.accountEnabled = form.tool == 0;
    if (form.tool == 0) {
        ApplyBlogServiceDefaults(form);
    } else {
        form.hostEnabled = false;
        form.pageEnabled = false;
    }
}

void ApplyBlogServiceDefaults(BlogSettingsForm& form) {
    // An empty or unknown service changes neither the values nor the enabled flags.
    if (form.service == "Blogger") {
        if (form.host.empty() || form.host == kMovableTypeExampleHost)
            form.host = kBloggerDefaultHost;
        if (form.page.empty() || form.page == kMovableTypeExamplePage || form.page == kExamplePath)
            form.page = kBloggerPage;
        form.hostEnabled = form.pageEnabled = true;
    } else if (form.service == "LiveJournal") {
        // Host and page keep their values and are only disabled.
        form.hostEnabled = form.pageEnabled = false;
    } else if (form.service == "Movable Type") {
        // This mirrors the Blogger branch: Blogger's own host and page give way to the Movable
        // Type examples.
        if (form.host.empty() || form.host == kBloggerDefaultHost)
            form.host = kMovableTypeExampleHost;
        if (form.page.empty() || form.page == kBloggerPage || form.page == kExamplePath)
            form.page = kMovableTypeExamplePage;
        form.hostEnabled = form.pageEnabled = true;
    }
}

int ValidateBlogSettingsForm(const BlogSettingsForm& form) {
    // Another tool needs no fields, so it always passes.
    if (form.tool != 0)
        return 0;
    // The checks run in order and the first failure wins: an empty service together with an empty
    // user gives 394.
    if (form.service.empty())
        return kTextSelectTool;
    if (form.user.empty())
        return kTextEnterAccount;
    if (form.password.empty())
        return kTextEnterPassword;
    if (form.service == "Movable Type") {
        // For Movable Type the example host and page count as unset, so the user must replace
        // them. For Blogger the defaults are accepted.
        if (form.host.empty() || form.host == kMovableTypeExampleHost)
            return kTextEnterMtHost;
        if (form.page.empty() || form.page == kMovableTypeExamplePage)
            return kTextEnterMtPage;
    }
    return 0;
}

bool SaveBlogSettingsForm(const BlogSettingsForm& form, CSettings::Blogger& stored,
                          int& failedText) {
    failedText = 0;
    if (form.tool != 0) {
        stored.tool = kBlogToolBloggar;
        return true;
    }
    // The tool is kept even when a field is refused: the dialog stays open for it.
    stored.tool = kBlogToolBuiltIn;
    // On failure the previously stored service, account, host and page are left as they were.
    failedText = ValidateBlogSettingsForm(form);
    if (failedText != 0)
        return false;
    stored.service = form.service;
    stored.host = form.host;
    stored.page = form.page;
    stored.user = form.user;
    stored.password = form.password;
    stored.utf8 = form.utf8;
    return true;
}

bool BlogSettingsComplete(const CSettings::Blogger& s) {
    // The outside editor keeps its own account settings.
    if (!s.tool.empty() && s.tool != kBlogToolBuiltIn)
        return true;
    // An empty tool counts as built in here, so an empty service then means the settings are
    // incomplete.
    if (s.service.empty())
        return false;
    if (s.service != "Movable Type")
        return !s.user.empty() && !s.password.empty();
    // Only Movable Type needs host and page; Blogger falls back to its own endpoint when either is
    // missing.
    return !s.service.empty() && !s.host.empty() && !s.page.empty() && !s.user.empty() &&
           !s.password.empty();
}

bool BlogCategoriesApply(const CSettings::Blogger& settings) {
    // Unlike BlogSettingsComplete, an empty tool does not count as built in here.
    return settings.tool == kBlogToolBuiltIn && settings.service == "Movable Type";
}
