#pragma once
// Checked integer arithmetic for sizes, positions and counts: an overflow throws
// "Integer overflow" instead of wrapping.

#include <cstdint>
#include <type_traits>

#include "platform/error.h"

namespace zra {

template <typename T>
    requires std::is_integral_v<T>
T CheckedAdd(T a, T b) {
    T r;
    if (__builtin_add_overflow(a, b, &r)) throw IntegerOverflow();
    return r;
}

template <typename T>
    requires std::is_integral_v<T>
T CheckedSub(T a, T b) {
    T r;
    if (__builtin_sub_overflow(a, b, &r)) throw IntegerOverflow();
    return r;
}

template <typename T>
    requires std::is_integral_v<T>
T CheckedMul(T a, T b) {
    T r;
    if (__builtin_mul_overflow(a, b, &r)) throw IntegerOverflow();
    return r;
}

// Narrows to a smaller integer type, throwing when the value does not fit.
template <typename To, typename From>
    requires std::is_integral_v<To> && std::is_integral_v<From>
To CheckedCast(From v) {
    To r;
    if (__builtin_add_overflow(v, From{0}, &r)) throw IntegerOverflow();
    return r;
}

}  // namespace zra
