#pragma once
// Reading the panel's small XML-like paint texts, and host tags by name.
#include <string>

#include "suites/ArtTypes.h"
#include "suites/PathStyleSuite.h"

// The text between the first opening tag of the element and the first
// closing tag; "no_match" without an opening tag; the rest of the text when
// the closing tag is missing or comes before.
std::string ReadXmlTagValue(const std::string& text, const std::string& element);
// The fill (stroke, with "weight") painted with the four process channels.
AIPathStyle CmykFillFromXml(AIPathStyle style, const std::string& text);
AIPathStyle CmykStrokeFromXml(AIPathStyle style, const std::string& text);
// 1 when one of the comma-separated names (not trimmed) is a tag name of
// the art.
int ArtHasTagName(AIArtHandle art, const std::string& names);
