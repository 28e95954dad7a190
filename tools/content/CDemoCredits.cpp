// The credits' roles, translated, and the people in them: names of our own, made from two short lists so that none
// repeats.
#include "tools/content/CDemoCredits.h"

namespace content
{
namespace
{
// The credits are one flat list: four title card lines, then for each role a heading, its people
// and a blank line. CDemoCredits::lines() builds the list and isName() works out from the same
// ROLES table which entries are people, so the two must keep the same layout. Total() adds up that
// layout at compile time and ties it to COUNT. Names come from Person(), numbered straight through
// all the roles.
struct SRole
{
    const char* title[8]; //!< English, French, German, Italian, Spanish, Korean, Japanese, Chinese
    // Changing this moves every later entry, and the sum over all roles must still fit COUNT.
    int people;
};

// The Asian titles keep to the characters of their loading fonts, which draw the credits.
constexpr SRole ROLES[] = {
    {{"Game design", "Conception du jeu", "Spieldesign", "Progettazione del gioco", "Dise\xC3\xB1o del juego",
      "게임 기획", "ゲームデザイン", "游戏策划"},
     6},
    {{"Level design", "Conception des niveaux", "Leveldesign", "Progettazione dei livelli", "Dise\xC3\xB1o de niveles",
      "레벨 기획", "レベルデザイン", "关卡设计"},
     10},
    {{"Programming", "Programmation", "Programmierung", "Programmazione", "Programaci\xC3\xB3n", "프로그래밍",
      "プログラム", "程序设计"},
     14},
    {{"Engine programming", "Programmation du moteur", "Engine-Programmierung", "Programmazione del motore",
      "Programaci\xC3\xB3n del motor", "기반 프로그래밍", "エンジンプログラム", "系统程序"},
     8},
    {{"User interface", "Interface utilisateur",
      "Benutzeroberfl\xC3\xA4"
      "che",
      "Interfaccia utente", "Interfaz de usuario", "화면 구성", "ユーザーインターフェース", "界面设计"},
     6},
    {{"Character art", "Graphismes des personnages", "Figurengrafik", "Grafica dei personaggi", "Arte de personajes",
      "인물 그래픽", "キャラクターグラフィック", "角色美术"},
     12},
    {{"Environment art",
      "Graphismes des d\xC3\xA9"
      "cors",
      "Umgebungsgrafik", "Grafica degli ambienti", "Arte de escenarios", "배경 그래픽", "ステージグラフィック",
      "关卡美术"},
     14},
    {{"Character animation", "Animation des personnages", "Figurenanimation", "Animazione dei personaggi",
      "Animaci\xC3\xB3n de personajes", "인물 동작", "キャラクターアニメーション", "角色动画"},
     10},
    {{"Music", "Musique", "Musik", "Musica", "M\xC3\xBAsica", "음악", "音楽", "音乐"}, 4},
    {{"Sound design", "Conception sonore", "Sounddesign", "Effetti sonori", "Dise\xC3\xB1o de sonido", "효과음",
      "サウンドデザイン", "音效设计"},
     6},
    {{"Producers", "Production", "Produktion", "Produzione", "Producci\xC3\xB3n", "제작", "プロデューサー", "制作人"},
     6},
    {{"Quality assurance", "Assurance qualit\xC3\xA9", "Qualit\xC3\xA4tssicherung", "Controllo qualit\xC3\xA0",
      "Control de calidad", "테스트", "テスト", "测试"},
     60},
    {{"Translation", "Traduction",
      "\xC3\x9C"
      "bersetzung",
      "Traduzione", "Traducci\xC3\xB3n", "언어 지원", "ローカライズ", "本地化"},
     42},
    {{"Publishing",
      "\xC3\x89"
      "dition",
      "Vertrieb", "Pubblicazione", "Publicaci\xC3\xB3n", "배급", "パブリッシング", "发行"},
     14},
    {{"Special thanks", "Remerciements", "Besonderer Dank", "Ringraziamenti speciali", "Agradecimientos",
      "도움 주신 분들", "スペシャルサンクス", "特别鸣谢"},
     26},
};

//! The title card: its heading, a thank-you line, the version's line (the game draws the version under it) and a
//! blank line.
const char* const CARD_HEADING[8] = {"Credits",
                                     "Cr\xC3\xA9"
                                     "dits",
                                     "Mitwirkende",
                                     "Riconoscimenti",
                                     "Cr\xC3\xA9"
                                     "ditos",
                                     "제작진",
                                     "スタッフ",
                                     "制作人员"};
// A \x escape takes in every hex digit after it, so a literal must be split where the next letter
// is a to f, as in the heading "Cr\xC3\xA9" "dits". Here the letters that follow, such as r and G,
// end the escape by themselves.
const char* const CARD_THANKS[8] = {"Thank you for playing!",     "Merci d'avoir jou\xC3\xA9 !",
                                    "Danke f\xC3\xBCrs Spielen!", "Grazie per aver giocato!",
                                    "\xC2\xA1Gracias por jugar!", "감사합니다!",
                                    "あそんでくれて ありがとう!", "感谢您的游玩！"};
// Lands at entry 2, which is VERSION_LINE; moving it in the card means changing that constant too.
const char* const CARD_VERSION[8] = {"Version",        "Version", "Version",    "Versione",
                                     "Versi\xC3\xB3n", "버전",    "バージョン", "版本"};
// Must equal the number of strings lines() starts with, since isName() and Total() count from
// here.
constexpr int CARD_LINES = 4;

// Runs at compile time, which is why ROLES is constexpr and not merely const.
constexpr int Total()
{
    int n = CARD_LINES;
    // One heading, the people, one blank line.
    for (const SRole& role : ROLES)
        n += 1 + role.people + 1;
    return n;
}
// 4 card lines + 15 roles * 2 + 238 people = 272. To add someone to one role, take someone from
// another or change COUNT.
static_assert(Total() == CDemoCredits::COUNT, "the roles fill the credits' entries exactly");

// Person() counts in steps of 32, so both name lists must keep exactly 32 entries, none twice, or
// names could repeat.
const char* const GIVEN[32] = {"Ada",   "Bram",  "Celia", "Dario",   "Elin",    "Farid", "Greta",  "Hugo",
                               "Ines",  "Jonas", "Kira",  "Lorenzo", "Maren",   "Nils",  "Odile",  "Pavel",
                               "Quinn", "Rosa",  "Soren", "Tilda",   "Umberto", "Vera",  "Wendel", "Xenia",
                               "Yann",  "Zora",  "Anouk", "Bastian", "Clio",    "Dagny", "Emil",   "Fenna"};
const char* const FAMILY[32] = {
    "Ashgrove",    "Brennick", "Colborne",  "Dunmore",   "Eskelin",   "Falkner",  "Gallimore", "Hartnell",
    "Ibarrola",    "Jessup",   "Kestrane",  "Lindmark",  "Marchetti", "Nordvik",  "Ostrander", "Pellegrin",
    "Quenneville", "Rautio",   "Salvadori", "Thornbury", "Underhill", "Valcourt", "Whitlock",  "Yelland",
    "Zellner",     "Amberley", "Brisco",    "Callander", "Devereux",  "Eastmoor", "Fairbairn", "Gundersen"};

//! The n-th person: every given name in turn, each time with a family name a different step along, so that no two
//! of the first 1024 share both names.
std::string Person(int n)
{
    // Within a round the given names differ; from one round to the next the same given name moves
    // on by one family name, which comes round again only after 32 rounds. Person 1 gets family 7
    // and person 33 family 8. The last one used, 237, is given 13 in round 7: (13 * 7 + 7) % 32 =
    // 2. n must not be negative.
    const int given = n % 32, round = n / 32;
    return std::string(GIVEN[given]) + " " + FAMILY[(given * 7 + round) % 32];
}
} // namespace

std::vector<std::string> CDemoCredits::lines(int language)
{
    // An unknown language falls back to English instead of reading outside the tables.
    const int column = language >= 0 && language < 8 ? language : 0;
    // HEADING is two characters, a backslash and a 0, not a zero byte, so it survives in a
    // std::string. One side must be a std::string, as two char pointers cannot be added.
    std::vector<std::string> out = {std::string(HEADING) + CARD_HEADING[column], CARD_THANKS[column],
                                    CARD_VERSION[column], ""};
    // Runs on across the roles; starting again at each one would repeat the same people.
    int person = 0;
    for (const SRole& role : ROLES)
    {
        out.push_back(std::string(HEADING) + role.title[column]);
        for (int k = 0; k < role.people; ++k)
            out.push_back(Person(person++));
        // An empty entry closes the last group too, and Total() counts it.
        out.emplace_back();
    }
    return out;
}

// k counts from 0 within the credits, without FIRST. Card lines, headings, blank lines and any k
// outside the list give false.
bool CDemoCredits::isName(int k)
{
    // Always the place of the current role's heading. The first is at 4, so its six people are
    // entries 5 to 10, the blank line is 11 and the next heading 4 + 1 + 6 + 1 = 12.
    int at = CARD_LINES;
    for (const SRole& role : ROLES)
    {
        if (k > at && k <= at + role.people)
            return true;
        at += 1 + role.people + 1;
    }
    return false;
}

} // namespace content
