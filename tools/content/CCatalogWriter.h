// Writers for the catalog's files: "zordata", configurations, packs (with inline or referring image records),
// "textures" with its pack index, "strings.bar", "demodata" and demo manifests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CCatalogWriter
{
public:
    //! One game record of a configuration; lists are the six country lists as text ("US:4;FR:3;").
    struct SGame
    {
        std::string code = "GAM0";
        std::string demoCode = "XXXX";
        int32_t priority[4] = {1, 1, 1, 1};
        std::string lists[6];
        std::string md5 = std::string(32, '0');
        std::string url;
        std::string fileName;
    };

    //! One pack: cover, icon, three texts (UTF-8, written as UTF-16) and a screenshot. referImages makes the icon
    //! and screenshot records refer to the cover's record (flag 1 and its position) instead of holding bytes.
    struct SPack
    {
        std::vector<uint8_t> cover;
        std::vector<uint8_t> icon;
        std::string name;
        std::string secondText;
        std::string description;
        std::vector<uint8_t> screenshot;
        bool referImages = false;
    };

    static std::vector<uint8_t> zordata(const std::string& game, const std::string& version,
                                        const std::vector<std::string>& langs);
    static std::vector<uint8_t> config(const std::vector<SGame>& games, const std::string& tag = "v1.4.0");
    //! A pack whose records start at base within the file it goes into (positions of referring records count
    //! from the file's start).
    static std::vector<uint8_t> pack(const SPack& pack, uint32_t base = 0);
    //! "textures": the index of named packs and the packs.
    static std::vector<uint8_t> textures(const std::vector<std::pair<std::string, SPack>>& packs);
    //! "strings.bar" from the texts of each language in order (resource 2i texts, 2i + 1 offsets).
    static std::vector<uint8_t> stringsBar(const std::vector<std::vector<std::string>>& languages);
    //! A resource pack of the given resources.
    static std::vector<uint8_t> resourcePack(const std::vector<std::vector<uint8_t>>& resources);
    //! "demodata": a count of games and then the named files in order.
    static std::vector<uint8_t> demodata(uint32_t games,
                                         const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files);
    //! UTF-8 to UTF-16LE code units.
    static std::vector<uint8_t> utf16(const std::string& text);
};

} // namespace content
