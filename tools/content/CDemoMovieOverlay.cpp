// The story movie's subtitle lines and the picture under its skip and subtitle buttons.
#include "tools/content/CDemoMovieOverlay.h"

#include "tools/content/CPngEncoder.h"
#include "tools/content/FileBytes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace content
{

std::vector<std::pair<int, std::string>> CDemoMovieOverlay::getTexts(int language)
{
    // English, French, German, Italian, Spanish, Korean, Japanese, Chinese. Line 8 of the movie shows 0x1409 and
    // line 9 shows 0x1408, so those two read in that order.
    static const char* const lines[LINE_COUNT][8] = {
        {"Long ago, the valley lived in peace.", "Il y a longtemps, la vallée vivait en paix.",
         "Vor langer Zeit lebte das Tal in Frieden.", "Tanto tempo fa, la valle viveva in pace.",
         "Hace mucho tiempo, el valle vivía en paz.", "옛날 옛적, 골짜기는 평화로웠습니다.",
         "むかし、谷はへいわでした。", "很久以前，山谷一片和平。"},
        {"Then a dragon came down from the mountains.", "Puis un dragon descendit des montagnes.",
         "Dann kam ein Drache von den Bergen herab.", "Poi un drago scese dalle montagne.",
         "Entonces un dragón bajó de las montañas.", "그러던 어느 날, 산에서 용이 내려왔습니다.",
         "ある日、山からドラゴンがおりてきました。", "有一天，一条龙从山上飞来。"},
        {"It carried off the village's treasure.", "Il emporta le trésor du village.",
         "Er raubte den Schatz des Dorfes.", "Rubò il tesoro del villaggio.", "Se llevó el tesoro de la aldea.",
         "용은 마을의 보물을 빼앗아 갔습니다.", "ドラゴンは村のたからをうばいました。", "它抢走了村子的宝藏。"},
        {"The elders called for a hero.", "Les anciens appelèrent un héros.", "Die Ältesten riefen nach einem Helden.",
         "Gli anziani chiamarono un eroe.", "Los ancianos llamaron a un héroe.", "마을 어른들은 영웅을 찾았습니다.",
         "長老たちはゆうしゃをさがしました。", "长老们寻找一位英雄。"},
        {"Only one stepped forward.", "Un seul s'avança.", "Nur einer trat vor.", "Solo uno si fece avanti.",
         "Solo uno dio un paso al frente.", "단 한 명이 앞으로 나섰습니다.", "ひとりだけが前に出ました。",
         "只有一个人站了出来。"},
        {"Armed with courage...", "Armé de courage...", "Bewaffnet mit Mut...", "Armato di coraggio...",
         "Armado de valor...", "용기와...", "ゆうきと...", "带着勇气……"},
        {"...and a wooden sword.", "...et d'une épée en bois.", "...und einem Holzschwert.", "...e una spada di legno.",
         "...y una espada de madera.", "...나무 칼 한 자루를 들고.", "...木のけんをもって。", "……和一把木剑。"},
        {"The road ahead was long and full of danger.", "La route était longue et pleine de dangers.",
         "Der Weg war lang und voller Gefahren.", "La strada era lunga e piena di pericoli.",
         "El camino era largo y lleno de peligros.", "앞길은 멀고 위험했습니다.", "道は長く、きけんがいっぱいでした。",
         "前方的路漫长又危险。"},
        // 0x1408: the second of the pair.
        {"Then through the castle of the witches.", "Puis par le château des sorcières.",
         "Dann durch die Burg der Hexen.", "Poi attraverso il castello delle streghe.",
         "Después, por el castillo de las brujas.", "그다음은 마녀의 성이었습니다.", "つぎは魔女の城です。",
         "然后是女巫的城堡。"},
        // 0x1409: the first of the pair.
        {"First through the forest of the trolls.", "D'abord par la forêt des trolls.",
         "Zuerst durch den Wald der Trolle.", "Prima attraverso la foresta dei troll.",
         "Primero, por el bosque de los trolls.", "먼저 트롤의 숲을 지나고,", "まずはトロルの森をぬけて、",
         "首先穿过巨魔森林，"},
        {"At the top of the tower, the dragon waited.", "En haut de la tour, le dragon attendait.",
         "Oben im Turm wartete der Drache.", "In cima alla torre, il drago aspettava.",
         "En lo alto de la torre, el dragón esperaba.", "탑 꼭대기에서 용이 기다리고 있었습니다.",
         "塔のてっぺんで、ドラゴンが待っていました。", "龙在塔顶等待着。"},
        {"The adventure begins!", "L'aventure commence !", "Das Abenteuer beginnt!", "L'avventura ha inizio!",
         "¡La aventura comienza!", "모험이 시작됩니다!", "ぼうけんのはじまりです！", "冒险开始了！"},
    };
    const int column = language >= 0 && language < 8 ? language : 0;
    std::vector<std::pair<int, std::string>> out;
    for (int i = 0; i < LINE_COUNT; ++i)
        out.emplace_back(FIRST_LINE + i, lines[i][column]);
    return out;
}

SPixelImage CDemoMovieOverlay::buttonImage()
{
    // Stretched over both buttons (110 x 40 and 160 x 40): white bold titles read on the plate whatever the movie.
    const uint32_t width = 160, height = 40, radius = 10, rim = 2;
    SPixelImage image(width, height, 0);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            // Distance outside the rectangle shrunk by the corner radius: 0 inside it.
            const float dx = std::max({0.f, radius - 0.5f - x, x + 0.5f - (width - radius)});
            const float dy = std::max({0.f, radius - 0.5f - y, y + 0.5f - (height - radius)});
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > radius)
                continue;
            image.at(x, y) =
                d > radius - rim || x < rim || y < rim || x >= width - rim || y >= height - rim ? RIM : PLATE;
        }
    return image;
}

bool CDemoMovieOverlay::writeTo(const std::string& outDir, std::string* error)
{
    std::vector<uint8_t> png;
    if (!CPngEncoder::encode(buttonImage(), png))
    {
        if (error)
            *error = "cannot encode buttonImage.png";
        return false;
    }
    return writeBytesToFile(png, (std::filesystem::path(outDir) / "buttonImage.png").string(), error);
}

} // namespace content
