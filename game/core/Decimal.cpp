/*
 * Keeps base-10 values exact by working on an integer count and a scale. Dividing by a power of
 * ten only raises the scale; rounding, comparing and truncating use PowerOfTen and integer
 * arithmetic.
 */
#include "game/core/Decimal.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <limits>

namespace Code::Game {

namespace {

// 10^18 is the largest power of ten that fits in 64 signed bits, which is why kMaxScale is the
// limit.
std::int64_t PowerOfTen(int exponent)
{
    assert(exponent >= 0 && exponent <= Decimal::kMaxScale);
    std::int64_t p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

} // namespace

Decimal Decimal::FromUnits(std::int64_t units, int scale)
{
    assert(scale >= 0 && scale <= kMaxScale);
    Decimal d;
    d.units_ = units;
    d.scale_ = std::clamp(scale, 0, kMaxScale);
    return d;
}

Decimal Decimal::ShiftedRight(int places) const
{
    assert(places >= 0 && scale_ + places <= kMaxScale);
    return FromUnits(units_, scale_ + places);
}

Decimal Decimal::RoundedToEven(int places) const
{
    assert(places >= 0);
    // Nothing to drop; the smaller scale is kept, not padded with zeros.
    if (places >= scale_) return *this;
    const std::int64_t divisor = PowerOfTen(scale_ - places);
    std::int64_t quotient = units_ / divisor;        // toward zero
    const std::int64_t remainder = units_ % divisor; // same sign as units_
    const std::int64_t twice = std::llabs(remainder) * 2;
    const bool awayFromZero = twice > divisor || (twice == divisor && quotient % 2 != 0);
    if (awayFromZero) quotient += units_ < 0 ? -1 : 1;
    return FromUnits(quotient, places);
}

Decimal Decimal::operator*(std::int64_t factor) const { return FromUnits(units_ * factor, scale_); }

std::strong_ordering Decimal::operator<=>(const Decimal& other) const
{
    // Bring both to the larger scale; prices stay far inside the range where this cannot overflow.
    const int scale = std::max(scale_, other.scale_);
    const std::int64_t a = units_ * PowerOfTen(scale - scale_);
    const std::int64_t b = other.units_ * PowerOfTen(scale - other.scale_);
    return a <=> b;
}

std::string Decimal::ToString() const
{
    const bool negative = units_ < 0;
    // Through unsigned so that the most negative value has a magnitude too.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
    std::string digits = std::to_string(magnitude);
    if (scale_ > 0) {
        const auto scale = static_cast<std::size_t>(scale_);
        // Guarantees a digit before the point: 5 units at scale 3 become "0005", then "0.005".
        if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
        digits.insert(digits.size() - scale, 1, '.');
    }
    return negative ? "-" + digits : digits;
}

std::int32_t Decimal::ToInt32() const
{
    // Integer division drops the fraction, so -0.501 gives 0; the clamp must come before the
    // narrowing cast.
    const std::int64_t whole = units_ / PowerOfTen(scale_);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(whole, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace Code::Game
