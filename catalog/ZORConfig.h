// The catalog's configuration ("v1.4.0"): a tag, a count of at most 100 and the game records with their country
// lists, MD5, download link and pack file name. Parsing checks every length against the data and refuses the whole
// configuration on the first fault, with one log line naming the source, the fault and its offset.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ZORConfigRecord
{
    std::string code;     //!< four characters
    std::string demoCode; //!< four characters; "XXXX" = no demo
    int priority[4] = {};
    int lengths[6] = {};
    //! The six country lists as they stand (review counts, ratings, demo review counts, demo ratings, demo price,
    //! full price).
    std::string lists[6];
    std::string md5;
    std::string url;
    std::string fileName;
};

class ZORConfig
{
public:
    static constexpr int kMaxGames = 100;
    static constexpr size_t kMaxUrl = 254;
    static constexpr size_t kMaxFileName = 14;

    //! Parses data; false with a log line naming source when the configuration must be refused.
    static bool parse(const unsigned char* data, size_t size, const char* source, std::vector<ZORConfigRecord>& out);
};
