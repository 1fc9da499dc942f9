#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vevuvi {

// A number as the help text writes it: a decimal comma, at most two
// decimals, no trailing zeros, no "-0"; an exponent beyond a billion.
std::string CatalanNumber(double value);

// `text` (UTF-8) between Catalan quotes, «text», with every character that
// would break a one-line message or drive a terminal written visibly: \n,
// \t, \r, \e, \xNN for the other control bytes and for bytes that are not
// UTF-8, \u{NNNN} for the Unicode line separators and direction marks.
std::string QuoteVisibly(std::string_view text);
// The same without the quotes, for a name the message shows bare.
std::string ShowVisibly(std::string_view text);

// How many characters of a refused value a message quotes: enough to
// recognise it, however long the value a link or a host page sent.
inline constexpr std::size_t kQuotedHeadCharacters = 40;

// `text` quoted visibly, cut after its first kQuotedHeadCharacters
// characters (bytes that are not UTF-8 count one each) with "…" where it is
// longer.
std::string QuoteHead(std::string_view text);

}  // namespace vevuvi
