#pragma once
// Name parts that come from the document or the system (artboard names, the
// user's and the computer's names) go into folder and file names; they must
// not be able to name another folder.
#include <string>

// "/", "\", ":" and control characters become "_"; a text that is "." or
// ".." becomes as many "_". Everything else, UTF-8 included, stays.
std::string PathSafeNamePart(const std::string& text);

// Whether a file name from the payload names one file in its folder: it
// holds no "/" or "\" and is not "." or "..".
bool IsSingleFileName(const std::string& name);
