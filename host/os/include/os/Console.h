#pragma once
// SetConsoleOutputCP. Linux terminals take UTF-8 as it is, so setting the
// output code page is accepted and changes nothing.

namespace hostos {

constexpr unsigned kUtf8CodePage = 65001;

bool SetConsoleOutputCodePage(unsigned codePage);

}  // namespace hostos
