#pragma once
// Reading font names from the Font suite.
#include <string>

#include "suites/FontSuite.h"

// An 8-bit name as the host keeps it (no change of encoding).
bool ReadByteFontName(AIErr (*call)(AIFontKey, char*, uint16_t), AIFontKey font, std::string& name);
// A Unicode name as UTF-8.
bool ReadUnicodeFontName(AIErr (*call)(AIFontKey, AIUnicodeStringRef, AIBoolean), AIFontKey font, bool native,
                         std::string& name);
// Whether the text can go into a JSON text (valid UTF-8).
bool IsJsonEncodable(const std::string& text);
