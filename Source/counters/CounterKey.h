#pragma once
// Counter names and trigger words are compared and stored in one normal form:
// ASCII letters lower-cased, blanks and "-" turned into "_", runs of "_"
// collapsed, one "_" dropped at each end. Works on bytes, so UTF-8 sequences
// pass unchanged.
#include <string>

std::string NormalizeCounterKey(const std::string& text);
