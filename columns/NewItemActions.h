#pragma once
// What a feed or web column does with its new items after a successful update, in this order:
// write the column as an RSS 0.91 file, start a program, send a mail over SMTP. Runs on the
// update's worker after the job's lock is released (a save or a cancel never waits for a mail
// server); what it reads of the column it copies under the column's own locks. Every failure is
// silent.
#include "columns/FeedItem.h"

#include <string>
#include <vector>

class CFeedColumn;
class CSmtpMessage;
class CWebColumn;

void RunNewItemActions(CFeedColumn& column);
// A web column's records as the actions take them: the file, the program and the mail run
// when the update brought new records; with "always" set the file is written also when it
// brought none. With "only new" set the file holds the new records only.
void RunNewItemActions(CWebColumn& column);
// Each record not deleted (only the new ones when asked) as a feed item: the title is the
// template's "title" field, else the first value, as plain text; the link its "link" field;
// the content every value, joined by line breaks; the reading state and time the record's.
std::vector<CItemRef> MakeItemsOfWebRecords(const CWebColumn& column, bool onlyNew);

// The autosave file: the RSS 0.91 text of the column, or the error text of a failed update.
// False when the file could not be written (or autosave is off).
bool SaveItemsAsRss091(const CFeedColumn& column);
// Every value escaped; the texts, in the code page they are shown in, written as the UTF-8
// the document declares.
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
