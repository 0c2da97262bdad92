// A finite number as decimal digits: value = 0.d1d2d3... x 10^point, with a sign. Formatting rounds and reads it.
#pragma once

#include <cstdint>
#include <string>

namespace platform::detail {

class DecimalDigits {
public:
    static DecimalDigits FromInteger(std::uint64_t magnitude, bool negative);
    // The shortest digits that read back as the same value (of float precision when `single`); `v` must be finite.
    static DecimalDigits FromDouble(double v, bool single);

    // Half away from zero, keeping `decimals` digits after the point (or `count` significant digits).
    void RoundToDecimals(int decimals) { RoundAt(point_ + decimals); }
    void RoundToSignificant(int count) { RoundAt(count); }
    // Multiplies by 10^powerOfTen.
    void Scale(int powerOfTen) {
        if (!digits_.empty()) point_ += powerOfTen;
    }

    const std::string& Digits() const { return digits_; }
    int Point() const { return point_; }
    void SetPoint(int point) { point_ = point; }
    bool IsZero() const { return digits_.empty(); }
    // A value that rounded to zero has no sign.
    bool IsNegative() const { return negative_ && !digits_.empty(); }
    // Integer digits without leading zeros ("" for zero).
    std::string IntegerPart() const;
    // The first `count` digits after the point, zero-padded.
    std::string FractionPart(int count) const;

private:
    void RoundAt(int keep);
    void Trim();

    bool negative_ = false;
    std::string digits_;
    int point_ = 0;
};

} // namespace platform::detail
