// One argument of the composite formatter: a number, flag, text, date-time or time span, copied by value.
#pragma once

#include "platform/text/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// Tagged value: `type_` tells which member the constructor filled, while the others keep their
// defaults. The getters do not check the tag, so read `type()` first. Constructors are implicit so
// that plain values can be passed as arguments.
class FormatArg {
public:
    enum class Type { Int, UInt, Single, Double, Bool, String, DateTime, TimeSpan };

    // Takes signed integers except char, which is text here. The width is recorded because
    // widening to 64 bits loses it: a std::int16_t gives 16.
    template <typename T>
    requires(std::is_integral_v<T>&& std::is_signed_v<T> && !std::is_same_v<T, char>) FormatArg(T v)
        : type_(Type::Int), int_(v), bits_(sizeof(T) * 8) {}
    // bool counts as an unsigned integral type, so it is excluded to reach its own constructor.
    template <typename T>
    requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        FormatArg(T v)
        : type_(Type::UInt), uint_(v), bits_(sizeof(T) * 8) {}
    FormatArg(bool v) : type_(Type::Bool), bool_(v) {}
    // Widening to double is exact; the Single tag preserves that the value had float precision.
    FormatArg(float v) : type_(Type::Single), double_(v) {}
    FormatArg(double v) : type_(Type::Double), double_(v) {}
    FormatArg(char v) : type_(Type::String), text_(1, v) {}
    // Null becomes empty text. Without this overload a string literal would convert to bool.
    FormatArg(const char* v) : type_(Type::String), text_(v ? v : "") {}
    FormatArg(std::string_view v) : type_(Type::String), text_(v) {}
    FormatArg(const std::string& v) : type_(Type::String), text_(v) {}
    FormatArg(DateTime v) : type_(Type::DateTime), date_(v) {}
    FormatArg(TimeSpan v) : type_(Type::TimeSpan), span_(v) {}

    Type type() const { return type_; }
    std::int64_t Int() const { return int_; }
    std::uint64_t UInt() const { return uint_; }
    double Double() const { return double_; }
    bool Bool() const { return bool_; }
    const std::string& Text() const { return text_; }
    DateTime Date() const { return date_; }
    TimeSpan Span() const { return span_; }
    // Width in bits of an integer argument (hex of negative values is two's complement of that width).
    int Bits() const { return bits_; }

private:
    Type type_;
    std::int64_t int_ = 0;
    std::uint64_t uint_ = 0;
    double double_ = 0;
    bool bool_ = false;
    std::string text_;
    DateTime date_;
    TimeSpan span_;
    int bits_ = 64;
};

} // namespace platform
