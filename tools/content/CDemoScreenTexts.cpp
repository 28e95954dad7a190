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
        {1070, {"Mini-games", "Mini-jeux", "Minispiele", "Minigiochi", "Minijuegos", "게임", "おまけ", "游戏"}},
        {1086, {"Basketball", "Basket-ball", "Basketball", "Pallacanestro", "Baloncesto", "공 넣기", "バスケット", "打球"}},
        {1087, {"Dancing", "Danse", "Tanzen", "Ballo", "Baile", "발 구르기", "ダンス", "跳步"}},
        {1088, {"Archery", "Tir \xC3\xA0 l'arc", "Bogenschie\xC3\x9F" "en", "Tiro con l'arco", "Tiro con arco", "과녁",
                "アーチェリー", "打靶"}},
        // The play list's categories.
        {1119, {"Playlists", "Listes", "Playlists", "Playlist", "Listas"}},
        {1120, {"Albums", "Albums", "Alben", "Album", "\xC3\x81lbumes"}},
        {1121, {"Artists", "Artistes", "K\xC3\xBCnstler", "Artisti", "Artistas"}},
        {1122, {"Songs", "Titres", "Titel", "Brani", "Canciones"}},
        // Achievement titles (13's is the mini-game result's, written with the result texts).
        {TITLE_FIRST + 0, {"First tumble", "Premi\xC3\xA8re chute", "Erster Sturz", "Prima caduta", "Primera ca\xC3\xAD" "da"}},
        {TITLE_FIRST + 1, {"Hard knocks", "Coups durs", "Harte Schl\xC3\xA4ge", "Colpi duri", "Golpes duros"}},
        {TITLE_FIRST + 2, {"Brawler", "Bagarreur", "Raufbold", "Attaccabrighe", "Pendenciero"}},
        {TITLE_FIRST + 3, {"Champion", "Champion", "Champion", "Campione", "Campe\xC3\xB3n"}},
        {TITLE_FIRST + 4, {"Legend", "L\xC3\xA9gende", "Legende", "Leggenda", "Leyenda"}},
        {TITLE_FIRST + 5, {"Boo!", "Bouh !", "Buh!", "Bu!", "\xC2\xA1" "Bu!"}},
        {TITLE_FIRST + 6, {"Gift finder", "Chercheur de cadeaux", "Geschenkfinder", "Cercatore di regali",
                           "Buscador de regalos"}},
        {TITLE_FIRST + 7, {"Pocket money", "Argent de poche", "Taschengeld", "Paghetta", "Calderilla"}},
        {TITLE_FIRST + 8, {"Coin purse", "Porte-monnaie", "Geldbeutel", "Borsellino", "Monedero"}},
        {TITLE_FIRST + 9, {"Treasure chest", "Coffre au tr\xC3\xA9sor", "Schatztruhe", "Forziere", "Cofre del tesoro"}},
        {TITLE_FIRST + 10, {"The end", "La fin", "Das Ende", "La fine", "El final"}},
        {TITLE_FIRST + 11, {"The hard way", "Le chemin difficile", "Auf die harte Tour", "La via difficile",
                            "Por las malas"}},
        {TITLE_FIRST + 12, {"Spotless", "Sans faute", "Makellos", "Impeccabile", "Impecable"}},
        // Their descriptions.
        {DESCRIPTION_FIRST + 0, {"Lose a life for the first time.", "Perdez une vie pour la premi\xC3\xA8re fois.",
                                 "Verliere zum ersten Mal ein Leben.", "Perdi una vita per la prima volta.",
                                 "Pierde una vida por primera vez."}},
        {DESCRIPTION_FIRST + 1, {"Be knocked out ten times.", "Soyez mis K.-O. dix fois.", "Werde zehnmal besiegt.",
                                 "Vai al tappeto dieci volte.", "Cae derrotado diez veces."}},
        {DESCRIPTION_FIRST + 2, {"Defeat 10 enemies.", "Battez 10 ennemis.", "Besiege 10 Gegner.",
                                 "Sconfiggi 10 nemici.", "Derrota a 10 enemigos."}},
        {DESCRIPTION_FIRST + 3, {"Defeat 100 enemies.", "Battez 100 ennemis.", "Besiege 100 Gegner.",
                                 "Sconfiggi 100 nemici.", "Derrota a 100 enemigos."}},
        {DESCRIPTION_FIRST + 4, {"Defeat 200 enemies.", "Battez 200 ennemis.", "Besiege 200 Gegner.",
                                 "Sconfiggi 200 nemici.", "Derrota a 200 enemigos."}},
        {DESCRIPTION_FIRST + 5, {"Scare 10 enemies away.", "Effrayez 10 ennemis.", "Verscheuche 10 Gegner.",
                                 "Spaventa 10 nemici.", "Asusta a 10 enemigos."}},
        {DESCRIPTION_FIRST + 6, {"Pick up a hidden gift.", "Trouvez un cadeau cach\xC3\xA9.",
                                 "Finde ein verstecktes Geschenk.", "Trova un regalo nascosto.",
                                 "Encuentra un regalo oculto."}},
        {DESCRIPTION_FIRST + 7, {"Collect 200 coins.", "Ramassez 200 pi\xC3\xA8" "ces.", "Sammle 200 M\xC3\xBCnzen.",
                                 "Raccogli 200 monete.", "Recoge 200 monedas."}},
        {DESCRIPTION_FIRST + 8, {"Collect 500 coins.", "Ramassez 500 pi\xC3\xA8" "ces.", "Sammle 500 M\xC3\xBCnzen.",
                                 "Raccogli 500 monete.", "Recoge 500 monedas."}},
        {DESCRIPTION_FIRST + 9, {"Collect 800 coins.", "Ramassez 800 pi\xC3\xA8" "ces.", "Sammle 800 M\xC3\xBCnzen.",
                                 "Raccogli 800 monete.", "Recoge 800 monedas."}},
        {DESCRIPTION_FIRST + 10, {"Finish the story.", "Terminez l'histoire.", "Beende die Geschichte.",
                                  "Completa la storia.", "Termina la historia."}},
        {DESCRIPTION_FIRST + 11, {"Finish the story on Hard.", "Terminez l'histoire en Difficile.",
                                  "Beende die Geschichte auf Schwer.", "Completa la storia a Difficile.",
                                  "Termina la historia en Dif\xC3\xAD" "cil."}},
        {DESCRIPTION_FIRST + 12, {"Clear a level without a scratch.", "Finissez un niveau sans une \xC3\xA9" "gratignure.",
                                  "Schaffe ein Level ohne Kratzer.", "Completa un livello senza un graffio.",
                                  "Supera un nivel sin un rasgu\xC3\xB1\x6F."}},
        {DESCRIPTION_FIRST + 13, {"Finish a mini-game.", "Terminez un mini-jeu.", "Beende ein Minispiel.",
                                  "Completa un minigioco.", "Termina un minijuego."}},
    };
    const int column = language >= 0 && language < 8 ? language : 0;
    std::vector<std::pair<int, std::string>> out;
    for (const SText& t : texts)
        out.emplace_back(t.id, t.text[column] ? t.text[column] : t.text[0]);
    return out;
}

} // namespace content
