#pragma once

#include <string>
#include <string_view>

namespace vevuvi {

// A number as the help text writes it: a decimal comma, at most two
// decimals, no trailing zeros, no "-0"; an exponent beyond a billion.
std::string CatalanNumber(double value);

// `text` (UTF-8) between Catalan quotes, «text», with every character that
// would break a one-line message or drive a terminal written visibly: \n,
// \t, \r, \e, \xNN for the other control bytes and for bytes that are not
// UTF-8, \u{NNNN} for the Unicode line separators and for the direction
// marks, embeddings, overrides and isolates.
std::string QuoteVisibly(std::string_view text);
// The same without the quotes, for a name the message shows bare.
std::string ShowVisibly(std::string_view text);

}  // namespace vevuvi
