#include "platform/convert.h"

#include <charconv>
#include <string>

#include "platform/error.h"

namespace zra {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::int32_t StrToInt(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) throw NotAnInteger(text);
    std::int64_t value = 0;
    for (char c : digits) {
        if (!IsDigit(c)) throw NotAnInteger(text);
        value = value * 10 + (c - '0');
        if (value > std::int64_t{1} << 31) throw NotAnInteger(text);
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) throw NotAnInteger(text);
    return static_cast<std::int32_t>(value);
}

double StrToFloat(std::string_view text) {
    // Check the shape first: from_chars alone would also take "inf", "nan" and hex forms.
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t numberStart = i;
    std::size_t mantissaDigits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++mantissaDigits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) throw NotAFloat(text);
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) throw NotAFloat(text);
    }
    if (i != n) throw NotAFloat(text);

    // from_chars wants no '+' and no bare trailing '.', which "5." has; a copy fixes both.
    std::string plain(text.substr(numberStart));
    if (plain.back() == '.') plain.push_back('0');
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Out of range either way (1e999, 1e-999) is no value the program can use.
    if (ec != std::errc() || end != plain.data() + plain.size()) throw NotAFloat(text);
    return negative ? -value : value;
}

}  // namespace zra
