#pragma once
// What a feed column does with its new items after a successful update, in this order: write
// the column as an RSS 0.91 file, start a program, send a mail over SMTP. Runs on the update's
// worker under the job's lock; every failure is silent.
#include "columns/FeedItem.h"

#include <string>
#include <vector>

class CFeedColumn;
class CSmtpMessage;

void RunNewItemActions(CFeedColumn& column);

// The autosave file: the RSS 0.91 text of the column, or the error text of a failed update.
// False when the file could not be written (or autosave is off).
bool SaveItemsAsRss091(const CFeedColumn& column);
// Every value escaped, the document declared in the system code page.
std::string BuildRss091Text(const std::string& channelTitle, const std::string& channelLink,
                            const std::vector<CItemRef>& items);
bool RunProgram(const CFeedColumn& column);
// False when nothing was sent (off, no address, no mail server, refused).
bool SendNewItemsMail(const CFeedColumn& column);
// The mail of a column as it is sent (recipient, subject, sender, body).
CSmtpMessage BuildNewItemsMail(const CFeedColumn& column);
// The mail body: for each new item its title, a line break when content follows, and the plain
// text of the content.
std::string BuildNewItemsMailBody(const std::vector<CItemRef>& items);

// The subject text with one "%s" for the column title (the interface text, set at start-up;
// the built-in English text until then) and the SMTP port (0: the "mail" service or 25).
void SetNewItemMailSubject(const std::string& format);
void SetNewItemMailPort(int port);
