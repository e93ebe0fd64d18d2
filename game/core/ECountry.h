#pragma once
// Home country codes; the profile stores the integer value.
#include <cstdint>

namespace Code::Game {

enum class ECountry : std::int32_t {
    NL = 0,
    AU = 1,
    BE = 2,
    CR = 3,
    CZ = 4,
    DEN = 5,
    EN = 6,
    FIN = 7,
    FR = 8,
    GE = 9,
    HU = 10,
    IT = 11,
    MAC = 12,
    PL = 13,
    POR = 14,
    RU = 15,
    SC = 16,
    SL = 17,
    SP = 18,
    SWE = 19,
    SWI = 20,
    TU = 21,
    UKR = 22,
    WA = 23,
};

} // namespace Code::Game
