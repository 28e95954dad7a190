// One trophy of a trophy-list reply.
#pragma once

#include <string>

struct TrophyInfo
{
    int id = 0;
    int points = 0;
    std::string name;
    std::string description;
    std::string extra;
};
