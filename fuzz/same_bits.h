#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// Whether two values of a plain aggregate (a struct of public members, such
// as a scene's geometry and switches) are the same member by member, doubles
// by their bits: -0 is not 0, and every NaN is itself. The members are found
// by structured binding, so a member added to the struct is compared without
// a change here; nested aggregates are walked in turn.
namespace vevuvi::fuzz {

namespace same_bits {

// Converts to anything: counts how many initialisers an aggregate takes.
struct AnyMember {
  template <class T>
  operator T() const;  // never called, only named in unevaluated braces
};

template <class T, std::size_t... I>
constexpr bool TakesInitialisers(std::index_sequence<I...>) {
  return requires { T{(static_cast<void>(I), AnyMember{})...}; };
}

inline constexpr std::size_t kMostMembers = 12;

template <class T, std::size_t N = kMostMembers>
constexpr std::size_t MemberCount() {
  if constexpr (N == 0) {
    return 0;
  } else if constexpr (TakesInitialisers<T>(std::make_index_sequence<N>())) {
    return N;
  } else {
    return MemberCount<T, N - 1>();
  }
}

// Calls `each(a's member, b's member, index)` for every member, in order.
template <class T, class Each>
void ForEachMemberPair(const T& a, const T& b, Each each) {
  constexpr std::size_t n = MemberCount<T>();
  static_assert(n < kMostMembers, "more members than ForEachMemberPair binds: add a case");
  static_assert(n > 0, "an aggregate with no member found would compare as always the same");
  // clang-format off
  if constexpr (n == 1) { const auto& [a0] = a; const auto& [b0] = b; each(a0, b0, 0); }
  else if constexpr (n == 2) { const auto& [a0, a1] = a; const auto& [b0, b1] = b;
    each(a0, b0, 0); each(a1, b1, 1); }
  else if constexpr (n == 3) { const auto& [a0, a1, a2] = a; const auto& [b0, b1, b2] = b;
    each(a0, b0, 0); each(a1, b1, 1); each(a2, b2, 2); }
  else if constexpr (n == 4) { const auto& [a0, a1, a2, a3] = a; const auto& [b0, b1, b2, b3] = b;
    each(a0, b0, 0); each(a1, b1, 1); each(a2, b2, 2); each(a3, b3, 3); }
  else if constexpr (n == 5) { const auto& [a0, a1, a2, a3, a4] = a; const auto& [b0, b1, b2, b3, b4] = b;
    each(a0, b0, 0); each(a1, b1, 1); each(a2, b2, 2); each(a3, b3, 3); each(a4, b4, 4); }
  else if constexpr (n == 6) { const auto& [a0, a1, a2, a3, a4, a5] = a; const auto& [b0, b1, b2, b3, b4, b5] = b;
    each(a0, b0, 0); each(a1, b1, 1); each(a2, b2, 2); each(a3, b3, 3); each(a4, b4, 4); each(a5, b5, 5); }
  else if constexpr (n == 7) { const auto& [a0, a1, a2, a3, a4, a5, a6] = a;
    const auto& [b0, b1, b2, b3, b4, b5, b6] = b;
    each(a0, b0, 0); each(a1, b1, 1); each(a2, b2, 2); each(a3, b3, 3); each(a4, b4, 4); each(a5, b5, 5);
    each(a6, b6, 6); }
  else if constexpr (n == 8) { const auto& [a0, a1, a2, a3, a4, a5, a6, a7] = a;
    const auto& [b0, b1, b2, b3, b4, b5, b6, b7] = b;
    each(a0, b0, 0); each(a1, b1, 1); each(a2, b2, 2); each(a3, b3, 3); each(a4, b4, 4); each(a5, b5, 5);
    each(a6, b6, 6); each(a7, b7, 7); }
  else if constexpr (n == 9) { const auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8] = a;
    const auto& [b0, b1, b2, b3, b4, b5, b6, b7, b8] = b;
    each(a0, b0, 0); each(a1, b1, 1); each(a2, b2, 2); each(a3, b3, 3); each(a4, b4, 4); each(a5, b5, 5);
    each(a6, b6, 6); each(a7, b7, 7); each(a8, b8, 8); }
  else if constexpr (n == 10) { const auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9] = a;
    const auto& [b0, b1, b2, b3, b4, b5, b6, b7, b8, b9] = b;
    each(a0, b0, 0); each(a1, b1, 1); each(a2, b2, 2); each(a3, b3, 3); each(a4, b4, 4); each(a5, b5, 5);
    each(a6, b6, 6); each(a7, b7, 7); each(a8, b8, 8); each(a9, b9, 9); }
  else if constexpr (n == 11) { const auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10] = a;
    const auto& [b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10] = b;
    each(a0, b0, 0); each(a1, b1, 1); each(a2, b2, 2); each(a3, b3, 3); each(a4, b4, 4); each(a5, b5, 5);
    each(a6, b6, 6); each(a7, b7, 7); each(a8, b8, 8); each(a9, b9, 9); each(a10, b10, 10); }
  // clang-format on
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace same_bits

// Where `a` and `b` first differ, as the path of member indices from the
// outermost ("1.0": the second member's first), or nothing when they are the
// same bit for bit.
template <class T>
std::optional<std::string> FirstDifference(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    static_assert(sizeof(T) == sizeof(Bits));
    if (std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b)) return std::nullopt;
    return std::string();
  } else if constexpr (same_bits::IsOptional<T>::value) {
    if (a.has_value() != b.has_value()) return std::string();
    if (!a) return std::nullopt;
    return FirstDifference(*a, *b);
  } else if constexpr (std::is_aggregate_v<T> && std::is_class_v<T>) {
    std::optional<std::string> found;
    same_bits::ForEachMemberPair(a, b, [&](const auto& x, const auto& y, int index) {
      if (found) return;
      if (auto inner = FirstDifference(x, y)) {
        found = std::to_string(index) + (inner->empty() ? "" : "." + *inner);
      }
    });
    return found;
  } else {
    if (a == b) return std::nullopt;
    return std::string();
  }
}

}  // namespace vevuvi::fuzz
