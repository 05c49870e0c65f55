#pragma once
// The stored form of a column's login password: each ASCII letter is moved within its own
// case by a key word chosen by its position; everything else is copied. This only keeps the
// password from being read at a glance in the tree file; it is no encryption.
#include <string>

std::string ScramblePassword(const std::string& text);
std::string UnscramblePassword(const std::string& text);
