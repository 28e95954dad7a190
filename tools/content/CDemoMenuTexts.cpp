// The demo's texts of the game over, result, help and credit screens.
#include "tools/content/CDemoMenuTexts.h"

#include <cstdio>

namespace content
{

std::vector<std::pair<int, std::string>> CDemoMenuTexts::getTexts(int language)
{
    struct SText
    {
        int id;
        const char* text[5];
    };
    // English, French, German, Italian, Spanish; the Asian packs carry the English texts.
    static const SText texts[] = {
        {1040,
         {"Game over",
          "Partie termin\xC3\xA9"
          "e",
          "Spiel vorbei", "Game over", "Fin del juego"}},
        {1147,
         {"Continue from the start of the level?",
          "Reprendre au d\xC3\xA9"
          "but du niveau ?",
          "Ab dem Levelanfang weiterspielen?", "Continuare dall'inizio del livello?",
          "\xC2\xBF"
          "Continuar desde el inicio del nivel?"}},
        {1090, {"Level", "Niveau", "Level", "Livello", "Nivel"}},
        {1105, {"Results", "R\xC3\xA9sultats", "Ergebnis", "Risultati", "Resultados"}},
        {1106, {"Mini-game", "Mini-jeu", "Minispiel", "Minigioco", "Minijuego"}},
        {1151, {"Help & About", "Aide", "Hilfe", "Aiuto", "Ayuda"}},
        {1129, {"Achievements", "Succ\xC3\xA8s", "Erfolge", "Obiettivi", "Logros"}},
        {1027, {"Help", "Aide", "Hilfe", "Aiuto", "Ayuda"}},
        {1128, {"About", "\xC3\x80 propos", "\xC3\x9C" "ber", "Info", "Acerca de"}},
        {1037, {"More games", "Plus de jeux", "Mehr Spiele", "Altri giochi", "M\xC3\xA1s juegos"}},
        {HELP_FIRST, {"How to play", "Comment jouer", "So wird gespielt", "Come si gioca", "C\xC3\xB3mo jugar"}},
        {23553,
         {"Drag on the left to run.", "Glissez \xC3\xA0 gauche pour courir.", "Links ziehen zum Laufen.",
          "Trascina a sinistra per correre.", "Arrastra a la izquierda para correr."}},
        {23554,
         {"Tap on the right to jump.", "Touchez \xC3\xA0 droite pour sauter.", "Rechts tippen zum Springen.",
          "Tocca a destra per saltare.", "Toca a la derecha para saltar."}},
        {23555,
         {"Swipe to attack.", "Balayez pour attaquer.", "Wischen zum Angreifen.", "Scorri per attaccare.",
          "Desliza para atacar."}},
        {23556,
         {"Collect coins for lives.",
          "Ramassez des pi\xC3\xA8"
          "ces pour des vies.",
          "Sammle M\xC3\xBCnzen f\xC3\xBCr Leben.", "Raccogli monete per le vite.",
          "Recoge monedas para ganar vidas."}},
        {23557,
         {"Find every gift.", "Trouvez chaque cadeau.", "Finde jedes Geschenk.", "Trova ogni regalo.",
          "Encuentra cada regalo."}},
        {23558,
         {"Grab ropes to swing.", "Attrapez les cordes.", "Greif die Seile.", "Afferra le corde.",
          "Agarra las cuerdas."}},
        {23559,
         {"Checkpoints keep your progress.", "Les points de contr\xC3\xB4le gardent votre progr\xC3\xA8s.",
          "Kontrollpunkte speichern.", "I checkpoint salvano.", "Los puntos de control guardan."}},
        {23560, {"Ropes", "Cordes", "Seile", "Corde", "Cuerdas"}},
        {23561, {"Checkpoints", "Points de contr\xC3\xB4le", "Kontrollpunkte", "Checkpoint", "Puntos de control"}},
        {23562, {"Gifts", "Cadeaux", "Geschenke", "Regali", "Regalos"}},
        {22541,
         {"Every mini-game mastered!", "Tous les mini-jeux ma\xC3\xAEtris\xC3\xA9s !", "Alle Minispiele gemeistert!",
          "Tutti i minigiochi superati!", "\xC2\xA1Todos los minijuegos!"}},
        {22556, {"Achievement", "Succ\xC3\xA8s", "Erfolg", "Obiettivo", "Logro"}},
    };
    const int column = language >= 0 && language < 5 ? language : 0;
    std::vector<std::pair<int, std::string>> out;
    for (const SText& t : texts)
        out.emplace_back(t.id, t.text[column]);
    // Credits: a heading (marked by a leading backslash and zero) every 17 lines, names between; the third entry is
    // the line the version number follows.
    static const char* const roles[] = {"Design", "Programming", "Art", "Sound", "Testing", "Thanks"};
    for (int k = 0; k < CREDIT_COUNT; ++k)
    {
        char line[64];
        if (k == 2)
            std::snprintf(line, sizeof line, "Garvo4");
        else if (k % 17 == 0)
            std::snprintf(line, sizeof line, "\\0%s", roles[(k / 17) % 6]);
        else
            std::snprintf(line, sizeof line, "Team member %d", k);
        out.emplace_back(CREDIT_FIRST + k, line);
    }
    return out;
}

} // namespace content
