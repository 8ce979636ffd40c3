#pragma once
#include <string>

namespace os {

// Converts wide text into the narrow encoding of a Windows code page number
// (1251, 1252, 65001, ...; 0 is the system's own encoding, UTF-8 here).
// A character that has no form in the code page is written as "?", as the
// system's own conversion does. False when the code page is unknown.
bool WideToCodePage(const std::wstring& text, unsigned codePage, std::string& out);

}  // namespace os
