#pragma once
#include <cstddef>
#include <string>

namespace ostrel {

// Longest message a box or greeting shows: what fitted the original 1024-wide
// character buffer with its terminator.
constexpr size_t kMessageMaxLength = 1023;

// The text with its one string placeholder ("%s" or "%ls", the first one)
// replaced by the argument and "%%" by "%", cut to kMessageMaxLength. Texts
// come from data files and arguments from players, so nothing else is read
// as a format: a stray "%" stays as written.
std::wstring FillPlaceholder(const std::wstring& text, const std::wstring& argument);

}  // namespace ostrel
