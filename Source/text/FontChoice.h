#pragma once
// Installed fonts by the names the host knows them by. Every comparison
// ignores letter case and treats canonically equivalent forms as equal.
#include <string>
#include <vector>

#include "suites/FontSuite.h"

// The first installed font that bears the name, alone; empty when none.
std::vector<AIFontKey> FindFontsByName(const std::string& name);
// Every installed font of the family, in the host's order.
std::vector<AIFontKey> FindFontsByFamily(const std::string& family);
// The font of the style; else the first with a default style name
// ("normal", "regular", "roman"); else the first. Null for an empty list.
AIFontKey PickFontStyle(const std::vector<AIFontKey>& fonts, const std::string& style);
