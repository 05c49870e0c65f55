#pragma once
// Where a credential belongs: the scheme, host and port of the address it was given for. A
// login, a password in an address, a body that holds a password and cookies go to that
// origin only, whatever a redirect names.
#include "foundation/UrlParts.h"

#include <string>

// The same scheme, host (ignoring case) and port.
bool IsSameOrigin(const CUrlParts& a, const CUrlParts& b);
// True where what was given for `givenFor` may go to `target`: the same origin, or the same
// host moved from http on its usual port to https on its usual port (the credentials were
// readable on the way before; now they are not).
bool MayCarryCredentials(const CUrlParts& givenFor, const CUrlParts& target);
// "scheme://host" with ":port" when the port is not the scheme's usual one, for the words
// that tell the user where a request went.
std::string OriginName(const CUrlParts& url);
