// The online client's interface texts for the demo bundle: 247 texts in each of the five languages of
// "qml_str.pak" (EN, DE, FR, IT, SP), in the records the client reads ("XX.off" offsets, "XX.bin" texts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CDemoOnlineTexts
{
public:
    static constexpr int kCount = 247;

    //! The record names of the languages in pack order.
    static const std::vector<std::string>& languages();
    //! The 247 texts of a language ('|' stands for a line break); English for a language without its own.
    static std::vector<std::string> texts(const std::string& language);
    //! The ".off" and ".bin" records of a list of texts.
    static std::pair<std::vector<uint8_t>, std::vector<uint8_t>> records(const std::vector<std::string>& texts);
};

} // namespace content
