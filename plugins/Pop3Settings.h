#pragma once
// The POP3 plug-in's settings text: <mail><server/><login/><password/></mail>, all required.
#include <string>

struct Pop3Settings {
    std::string server;
    std::string login;
    std::string password;
};

bool ReadPop3Settings(const char* text, int length, Pop3Settings& settings);
std::string WritePop3Settings(const Pop3Settings& settings);
