/*
 * Turns integers and floating-point values into a string of decimal digits plus a point position,
 * then rounds them and splits them into integer and fraction text. The value reads as 0.digits
 * times ten to the power point_, with the sign kept apart: 1200 is "12" with point 4, and 0.05 is
 * "5" with point -1. Trim drops trailing zeros after conversion and rounding, and zero has no
 * digits at all.
 */
#include "platform/text/detail/DecimalDigits.h"

#include <charconv>
#include <cstdlib>

namespace platform::detail {

DecimalDigits DecimalDigits::FromInteger(std::uint64_t magnitude, bool negative) {
    DecimalDigits d;
    d.negative_ = negative;
    if (magnitude == 0) return d;
    d.digits_ = std::to_string(magnitude);
    d.point_ = static_cast<int>(d.digits_.size());
    d.Trim();
    return d;
}

DecimalDigits DecimalDigits::FromDouble(double v, bool single) {
    DecimalDigits d;
    d.negative_ = v < 0;
    if (v == 0) return d;
    char buffer[64];
    // Narrowing to float first gives the shortest digits that identify the float, so 0.1f yields
    // "1" and not the longer digits of its double value.
    auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v < 0 ? -v : v),
                                         std::chars_format::scientific)
                         : std::to_chars(buffer, buffer + sizeof buffer, v < 0 ? -v : v, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits_.push_back(text[i]);
    // Scientific text has one digit before its point, hence the extra 1: 125 prints as 1.25e+02
    // and gets point 3.
    d.point_ = std::atoi(text.c_str() + e + 1) + 1;
    d.Trim();
    return d;
}

void DecimalDigits::RoundAt(int keep) {
    if (keep >= static_cast<int>(digits_.size())) return;
    if (keep < 0) {
        digits_.clear();
        point_ = 0;
        return;
    }
    bool up = digits_[static_cast<std::size_t>(keep)] >= '5';
    digits_.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits_[static_cast<std::size_t>(i)] == '9')
            digits_[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits_[static_cast<std::size_t>(i)];
        } else {
            // The carry ran past the first digit: "996" kept to two digits becomes "00", then
            // "100" with the point one higher.
            digits_.insert(digits_.begin(), '1');
            ++point_;
        }
    }
    Trim();
}

void DecimalDigits::Trim() {
    while (!digits_.empty() && digits_.back() == '0')
        digits_.pop_back();
    if (digits_.empty()) point_ = 0;
}

std::string DecimalDigits::IntegerPart() const {
    if (point_ <= 0 || digits_.empty()) return "";
    std::string out = digits_.substr(0, static_cast<std::size_t>(point_));
    out.resize(static_cast<std::size_t>(point_), '0');
    return out;
}

std::string DecimalDigits::FractionPart(int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // A negative index lies between the decimal point and the first digit: 0.05 with two
        // decimals gives "05".
        int index = point_ + i;
        out.push_back(index >= 0 && index < static_cast<int>(digits_.size()) ? digits_[static_cast<std::size_t>(index)]
                                                                             : '0');
    }
    return out;
}

} // namespace platform::detail
