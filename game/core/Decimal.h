#pragma once
// An exact base-10 number: an integer count of units of 10^-Scale(). Prices are computed in it so
// that divisions by powers of ten and the rounding of a price are exact, never binary floating point.
#include <compare>
#include <cstdint>
#include <string>

namespace Code::Game {

class Decimal {
public:
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t integer) : units_(integer) {} // NOLINT: a whole number is a decimal
    // units × 10^-scale, scale from 0 to kMaxScale.
    static Decimal FromUnits(std::int64_t units, int scale);

    std::int64_t Units() const { return units_; }
    int Scale() const { return scale_; }

    // This value divided by 10^places, exactly (the scale grows by `places`).
    Decimal ShiftedRight(int places) const;
    // Rounded to `places` decimal places, a tie going to the even neighbour.
    Decimal RoundedToEven(int places) const;
    Decimal operator*(std::int64_t factor) const;

    // Compares values, not representations (1.0 == 1).
    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

    // Digits with the decimal places of the scale, as "1000", "-0.501", "49000".
    std::string ToString() const;
    // Toward zero, saturated to the 32-bit range.
    std::int32_t ToInt32() const;

private:
    std::int64_t units_ = 0;
    int scale_ = 0;
};

} // namespace Code::Game
