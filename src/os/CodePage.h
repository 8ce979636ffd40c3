#pragma once
#include <string>

namespace os {

// Converts wide text into the narrow encoding of a Windows code page number
// (1251, 1252, 65001, ...; 0 is the system's own encoding, UTF-8 here).
// False when the code page is unknown or a character has no form in it.
bool WideToCodePage(const std::wstring& text, unsigned codePage, std::string& out);

}  // namespace os
