#pragma once
// The tags a command gives the art it makes: "tags" (a set of texts) and a
// series tag "seriesTag" numbered from "seriesStart".
#include <cstdint>
#include <string>

#include "core/PayloadReaders.h"
#include "tags/TagStorage.h"

struct ResultTags {
  TagSet tags;
  std::string seriesTag;
  int32_t seriesStart = 1;
};

// Strict reads: a key of another type throws PayloadError. `withTags`
// false leaves "tags" unread (commands without that key).
ResultTags ReadResultTags(const json& request, bool withTags = true);

// The tags, then the series tag with the start number, onto the art.
void AddResultTags(AIArtHandle art, const ResultTags& tags);
// The series tag over a list, numbered in document order from the start.
void NumberResultSeries(const ArtList& art, const ResultTags& tags);
// The series tag of number `number`, kept to 32 bits as series are.
std::string SeriesTagOf(const std::string& seriesTag, int64_t number);
