#pragma once
// The fitting phase of "text": text sized to fill its frames, or frames
// sized to hold their text. Payload text in, reply text out, so export
// preparation can call it with {"fittingMethod": …} alone.
#include <string>
#include <vector>

#include "common/ArtCollection.h"
#include "sdk/TextEngine.h"

std::string FitText(const std::string& payload);

// The paragraphs holding the first match of the search text in each art's
// story (modes 0 to 3 as "text" searches); false with `error` empty when
// nothing was found.
bool FindTextForFitting(const ArtList& art, const std::string& searchText, const std::string& regExFlag,
                        int32_t mode, std::vector<ATE::ITextRange>& ranges, std::string& error);
bool FindParagraphForFitting(AIArtHandle art, const std::u32string& searchText, const std::string& regExFlag,
                             int32_t mode, ATE::ITextRange& paragraph);
// The art of the first frame of the range's story; null when unknown.
AIArtHandle GetRangeTextFrameArt(const ATE::ITextRange& range);
// Whether an area frame grows with its text, tried on a copy that is
// disposed of again; false when the test could not be made.
bool IsAutoSizingAreaText(AIArtHandle art, bool& autoSizing);
