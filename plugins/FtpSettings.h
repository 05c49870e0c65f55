#pragma once
// The FTP plug-in's settings and its settings text:
// <ftp><host/><path/><login/><password/><pasive/><port/></ftp>, only the host required.
#include <string>

struct CFtpSettings {
    std::string host;
    std::string path;
    int port = 21;
    bool passive = false;
    std::string login;
    std::string password;
};

bool ReadFtpSettings(const char* text, int length, CFtpSettings& settings);
std::string WriteFtpSettings(const CFtpSettings& settings);
// The host to connect to: the host as written without an "ftp://" in front or anything after
// a "/" (an address typed whole).
std::string FtpConnectHost(const std::string& host);
