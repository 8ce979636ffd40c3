#pragma once
#include <string>

namespace engine_detail {

// How deep TinyXML's recursive element parser would nest on `text` (which
// must end in the padding of NULs the parser is handed), stopping once the
// depth passes `stopAbove`. The walk follows the parser's own steps, and
// calls the parser's own readers for everything except elements, so that
// it reads every byte exactly as the parser will: a pre-scan with rules of
// its own could be steered (by a UTF-8 lead byte before a quote, say) into
// a count below the depth the parser then reaches.
int XmlNestingDepth(const std::string& text, int stopAbove);

}  // namespace engine_detail
