#pragma once
// One named integer statistic, as sent and as read back.
#include <cstdint>
#include <string>

namespace Code::Game {

class StatisticValue {
public:
    std::string StatisticName;
    std::int32_t Value = 0;
};

} // namespace Code::Game
