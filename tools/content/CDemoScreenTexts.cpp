// The demo's texts of the mini-game select, the achievements screen and the play list.
#include "tools/content/CDemoScreenTexts.h"

namespace content
{

std::vector<std::pair<int, std::string>> CDemoScreenTexts::getTexts(int language)
{
    struct SText
    {
        int id;
        const char* text[8];
    };
    // English, French, German, Italian, Spanish, Korean, Japanese, Chinese; a missing version reads English. The
    // Asian texts use only characters of the character maps of the font slots that draw them.
    static const SText texts[] = {
        // The mini-game select: its header and the three games' names.
        {1070, {"Mini-games", "Mini-jeux", "Minispiele", "Minigiochi", "Minijuegos", "미니게임", "おまけ", "小游戏"}},
        {1086,
         {"Basketball", "Basket-ball", "Basketball", "Pallacanestro", "Baloncesto", "농구", "バスケット", "投篮"}},
        {1087, {"Dancing", "Danse", "Tanzen", "Ballo", "Baile", "춤추기", "ダンス", "跳舞"}},
        {1088,
         {"Archery", "Tir \xC3\xA0 l'arc",
          "Bogenschie\xC3\x9F"
          "en",
          "Tiro con l'arco", "Tiro con arco", "활쏘기", "アーチェリー", "射箭"}},
        // The play list's categories.
        {1119, {"Playlists", "Listes", "Playlists", "Playlist", "Listas", "재생 목록", "プレイリスト", "播放列表"}},
        {1120, {"Albums", "Albums", "Alben", "Album", "\xC3\x81lbumes", "앨범", "アルバム", "专辑"}},
        {1121, {"Artists", "Artistes", "K\xC3\xBCnstler", "Artisti", "Artistas", "아티스트", "アーティスト", "艺人"}},
        {1122, {"Songs", "Titres", "Titel", "Brani", "Canciones", "노래", "曲", "歌曲"}},
        // Achievement titles (13's is the mini-game result's, written with the result texts), each one line in the
        // pop-up's text page.
        {TITLE_FIRST + 0,
         {"First tumble", "Premi\xC3\xA8re chute", "Erster Sturz", "Prima caduta",
          "Primera ca\xC3\xAD"
          "da",
          "첫 실수", "はじめてのミス", "初次跌倒"}},
        {TITLE_FIRST + 1,
         {"Hard knocks", "Coups durs", "Harte Schl\xC3\xA4ge", "Colpi duri", "Golpes duros", "산전수전", "七転び八起き",
          "屡败屡战"}},
        {TITLE_FIRST + 2,
         {"Brawler", "Bagarreur", "Raufbold", "Attaccabrighe", "Pendenciero", "싸움꾼", "暴れん坊", "斗士"}},
        {TITLE_FIRST + 3,
         {"Champion", "Champion", "Champion", "Campione", "Campe\xC3\xB3n", "챔피언", "チャンピオン", "冠军"}},
        {TITLE_FIRST + 4, {"Legend", "L\xC3\xA9gende", "Legende", "Leggenda", "Leyenda", "전설", "伝説", "传奇"}},
        {TITLE_FIRST + 5,
         {"Boo!", "Bouh !", "Buh!", "Bu!",
          "\xC2\xA1"
          "Bu!",
          "왁!", "わっ!", "哇！"}},
        {TITLE_FIRST + 6,
         {"Gift finder", "Trouve-cadeaux", "Geschenkfinder", "Cercatore di regali", "Cazarregalos",
          "선물 사냥꾼", "プレゼントハンター", "礼物猎人"}},
        {TITLE_FIRST + 7,
         {"Pocket money", "Argent de poche", "Taschengeld", "Paghetta", "Calderilla", "용돈", "おこづかい", "零花钱"}},
        {TITLE_FIRST + 8,
         {"Coin purse", "Porte-monnaie", "Geldbeutel", "Borsellino", "Monedero", "동전 지갑", "小銭入れ", "零钱包"}},
        {TITLE_FIRST + 9,
         {"Treasure chest", "Coffre au tr\xC3\xA9sor", "Schatztruhe", "Forziere", "Cofre del tesoro", "보물 상자",
          "宝箱", "宝箱"}},
        {TITLE_FIRST + 10,
         {"The end", "La fin", "Das Ende", "La fine", "El final", "대단원", "エンディング", "大结局"}},
        {TITLE_FIRST + 11,
         {"The hard way", "Le chemin difficile", "Auf die harte Tour", "La via difficile", "Por las malas", "가시밭길",
          "いばらの道", "荆棘之路"}},
        {TITLE_FIRST + 12,
         {"Spotless", "Sans faute", "Makellos", "Impeccabile", "Impecable", "무결점", "無傷", "毫发无伤"}},
        // Their descriptions.
        {DESCRIPTION_FIRST + 0,
         {"Lose a life for the first time.", "Perdez une vie pour la premi\xC3\xA8re fois.",
          "Verliere zum ersten Mal ein Leben.", "Perdi una vita per la prima volta.",
          "Pierde una vida por primera vez.", "처음으로 목숨을 하나 잃으세요.", "はじめて ミスを する。",
          "第一次失去一条命。"}},
        {DESCRIPTION_FIRST + 1,
         {"Be knocked out ten times.", "Soyez mis K.-O. dix fois.", "Werde zehnmal besiegt.",
          "Vai al tappeto dieci volte.", "Cae derrotado diez veces.", "열 번 쓰러지세요.", "10回 やられる。",
          "被打倒十次。"}},
        {DESCRIPTION_FIRST + 2,
         {"Defeat 10 enemies.", "Battez 10 ennemis.", "Besiege 10 Gegner.", "Sconfiggi 10 nemici.",
          "Derrota a 10 enemigos.", "적 10명을 물리치세요.", "敵を 10体 たおす。", "打败10个敌人。"}},
        {DESCRIPTION_FIRST + 3,
         {"Defeat 100 enemies.", "Battez 100 ennemis.", "Besiege 100 Gegner.", "Sconfiggi 100 nemici.",
          "Derrota a 100 enemigos.", "적 100명을 물리치세요.", "敵を 100体 たおす。", "打败100个敌人。"}},
        {DESCRIPTION_FIRST + 4,
         {"Defeat 200 enemies.", "Battez 200 ennemis.", "Besiege 200 Gegner.", "Sconfiggi 200 nemici.",
          "Derrota a 200 enemigos.", "적 200명을 물리치세요.", "敵を 200体 たおす。", "打败200个敌人。"}},
        {DESCRIPTION_FIRST + 5,
         {"Scare 10 enemies away.", "Effrayez 10 ennemis.", "Verscheuche 10 Gegner.", "Spaventa 10 nemici.",
          "Asusta a 10 enemigos.", "적 10명을 겁주어 쫓아내세요.", "敵を 10体 おどかして 追いはらう。",
          "吓跑10个敌人。"}},
        {DESCRIPTION_FIRST + 6,
         {"Pick up a hidden gift.", "Trouvez un cadeau cach\xC3\xA9.", "Finde ein verstecktes Geschenk.",
          "Trova un regalo nascosto.", "Encuentra un regalo oculto.", "숨겨진 선물을 찾으세요.",
          "かくされた プレゼントを 見つける。", "找到一个隐藏的礼物。"}},
        {DESCRIPTION_FIRST + 7,
         {"Collect 200 coins.",
          "Ramassez 200 pi\xC3\xA8"
          "ces.",
          "Sammle 200 M\xC3\xBCnzen.", "Raccogli 200 monete.", "Recoge 200 monedas.", "코인을 200개 모으세요.",
          "コインを 200枚 集める。", "收集200枚金币。"}},
        {DESCRIPTION_FIRST + 8,
         {"Collect 500 coins.",
          "Ramassez 500 pi\xC3\xA8"
          "ces.",
          "Sammle 500 M\xC3\xBCnzen.", "Raccogli 500 monete.", "Recoge 500 monedas.", "코인을 500개 모으세요.",
          "コインを 500枚 集める。", "收集500枚金币。"}},
        {DESCRIPTION_FIRST + 9,
         {"Collect 800 coins.",
          "Ramassez 800 pi\xC3\xA8"
          "ces.",
          "Sammle 800 M\xC3\xBCnzen.", "Raccogli 800 monete.", "Recoge 800 monedas.", "코인을 800개 모으세요.",
          "コインを 800枚 集める。", "收集800枚金币。"}},
        {DESCRIPTION_FIRST + 10,
         {"Finish the story.", "Terminez l'histoire.", "Beende die Geschichte.", "Completa la storia.",
          "Termina la historia.", "스토리를 끝까지 클리어하세요.", "ストーリーを クリアする。", "通关故事模式。"}},
        {DESCRIPTION_FIRST + 11,
         {"Finish the story on Hard.", "Terminez l'histoire en Difficile.", "Beende die Geschichte auf Schwer.",
          "Completa la storia a Difficile.",
          "Termina la historia en Dif\xC3\xAD"
          "cil.",
          "어려움 난이도로 스토리를 클리어하세요.", "むずかしい モードで ストーリーを クリアする。",
          "以困难难度通关故事模式。"}},
        {DESCRIPTION_FIRST + 12,
         {"Clear a level without a scratch.",
          "Finissez un niveau sans une \xC3\xA9"
          "gratignure.",
          "Schaffe ein Level ohne Kratzer.", "Completa un livello senza un graffio.",
          "Supera un nivel sin un rasgu\xC3\xB1\x6F.", "상처 하나 없이 레벨을 클리어하세요.",
          "ノーダメージで レベルを クリアする。", "毫发无伤地通过一个关卡。"}},
        {DESCRIPTION_FIRST + 13,
         {"Finish a mini-game.", "Terminez un mini-jeu.", "Beende ein Minispiel.", "Completa un minigioco.",
          "Termina un minijuego.", "미니게임을 하나 완료하세요.", "ミニゲームを 1回 クリアする。", "完成一次小游戏。"}},
    };
    const int column = language >= 0 && language < 8 ? language : 0;
    std::vector<std::pair<int, std::string>> out;
    for (const SText& t : texts)
        out.emplace_back(t.id, t.text[column] ? t.text[column] : t.text[0]);
    return out;
}

} // namespace content
