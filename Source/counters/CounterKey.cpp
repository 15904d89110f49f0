/*
 * Folds text to its normal form in one pass over the bytes, then trims the ends.
 */
#include "counters/CounterKey.h"

std::string NormalizeCounterKey(const std::string& text) {
  std::string key;
  key.reserve(text.size());
  for (char byte : text) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
    if (byte == ' ' || byte == '-') byte = '_';
    if (byte == '_' && !key.empty() && key.back() == '_') continue;
    key.push_back(byte);
  }
  // Runs are already collapsed, so one removal per end is enough: " - A--b " gives "a_b".
  if (!key.empty() && key.front() == '_') key.erase(0, 1);
  if (!key.empty() && key.back() == '_') key.pop_back();
  return key;
}
