/*
 * Runs search and replace from a JSON payload, or on one art at a time with a caller-held set of
 * the story ids already handled.
 */
#pragma once
// The search-and-replace phase of the "text" command.
#include <cstdint>
#include <set>
#include <string>

#include "text/StoryText.h"

std::string NormalizeLineBreaks(const std::string& text);
bool ReplaceInArtText(AIArtHandle art, const std::u32string& search, const std::u32string& replacement, int32_t mode,
                      const std::string& regExFlag, const TextReplaceOptions& options, std::set<uint32_t>& stories);
std::string SearchReplaceText(const std::string& payload);
