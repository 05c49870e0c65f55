#pragma once
// The result of a column's last update: one number the column keeps, and the message the
// views show for it. Results are what the views and the language table know, so they are
// numbered apart from the HTTP client's error codes, which the update job translates.
#include <cstdint>
#include <functional>
#include <string>

enum UpdateResult : std::int32_t {
    ResultOk = 0,
    ResultNoConnection = 1,
    ResultError = 2,
    ResultOpenFailed = 3,
    ResultParseError = 4,
    ResultDiscovered = 5,
    ResultTimeout = 6,
    ResultAuthorization = 7,
    ResultProxyAuthorization = 8,
    ResultForbidden = 9,
    ResultTooLarge = 160,
    ResultNotFound = 161,
    ResultGone = 162,
    ResultInternalServer = 163,
    ResultServerError = 164,
    ResultBadRequest = 165,
    ResultNoServer = 166,
    // Not a download failure: the column kind has no way to update yet.
    ResultNotAvailable = 167,
    // The feed's server still holds an earlier request that was stopped or timed out.
    ResultServerBusy = 168,
    // Too many servers hold earlier requests for any new one to start.
    ResultTooManyStuck = 169,
    // The feed carries a login and its server's certificate failed: the login was not sent.
    ResultCertificate = 170,
    // The feed's server sent the request on to another, which asked for the login: the login
    // was not sent there.
    ResultLoginElsewhere = 171,
    // A feed with a login moved for good to another server: it was read there without the
    // login, and the column keeps its address until the user gives it the new one.
    ResultMovedKept = 172,
};

// The result an HTTP client error code ends an update with.
std::int32_t ResultFromHttpError(int httpCode);
// The message for a result, with "<br>" line breaks for the HTML views; empty only for
// success: every failure has words.
std::string UpdateErrorText(std::int32_t result);
// The same with every "<br>" turned into a line feed.
std::string UpdateErrorPlainText(std::int32_t result);
// The message followed by the failure's own words (the column's last result detail: which
// server, why), escaped for the page; the message alone when there are none.
std::string UpdateErrorText(std::int32_t result, const std::string& detail);
std::string UpdateErrorPlainText(std::int32_t result, const std::string& detail);
// The interface text id of a result's message (0 for success and for results the language
// table has no entry for).
int UpdateErrorTextId(std::int32_t result);
// Where the messages are looked up by id first (the program's language table, set once at
// start-up before any update runs); an empty answer keeps the built-in English text.
void SetUpdateTextSource(std::function<std::string(int id)> source);
