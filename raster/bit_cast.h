// The bits of one value read as another type of the same size. Every compiler
// the show builds with has the builtin; not every standard library has
// std::bit_cast yet.
#pragma once

template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bitCast needs types of one size");
    return __builtin_bit_cast(To, from);
}
