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
        const char* text[8];
    };
    // English, French, German, Italian, Spanish, Korean, Japanese, Chinese; texts without an Asian version carry the
    // English one in those packs (drawn by the Asian loading fonts, which hold Latin glyphs).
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
        // The mini-games' end message: the time ran out before the final level, or at it.
        {1041,
         {"Time's up!",
          "Temps \xC3\xA9"
          "coul\xC3\xA9 !",
          "Zeit abgelaufen!", "Tempo scaduto!",
          "\xC2\xA1"
          "Se acab\xC3\xB3 el tiempo!",
          "시간 종료!", "タイムアップ!", "时间到!"}},
        {1150,
         {"All levels cleared!", "Tous les niveaux r\xC3\xA9ussis !", "Alle Level geschafft!",
          "Tutti i livelli superati!",
          "\xC2\xA1"
          "Todos los niveles superados!",
          "모든 레벨 클리어!", "全レベルクリア!", "全部关卡完成!"}},
        {1105, {"Results", "R\xC3\xA9sultats", "Ergebnis", "Risultati", "Resultados"}},
        // The level result's prompt once the tally is done: the level is complete, or its next stage follows.
        {1058,
         {"Level clear! Touch the screen",
          "Niveau fini ! Touchez l'\xC3\xA9"
          "cran",
          "Level geschafft! Tippen", "Livello finito! Tocca lo schermo", "\xC2\xA1Nivel superado! Toca la pantalla"}},
        {1059,
         {"Touch the screen to go on",
          "Touchez l'\xC3\xA9"
          "cran pour continuer",
          "Tippen zum Weiterspielen", "Tocca lo schermo per continuare", "Toca la pantalla para seguir"}},
        // The corner line of both result screens, a level's and a mini-game's.
        {1106,
         {"Well done!", "Bravo !", "Gut gemacht!", "Ben fatto!",
          "\xC2\xA1"
          "Bien hecho!"}},
        {1151, {"Help & About", "Aide", "Hilfe", "Aiuto", "Ayuda", "도움말", "ヘルプ", "帮助"}},
        {1129, {"Achievements", "Succ\xC3\xA8s", "Erfolge", "Obiettivi", "Logros", "업적", "実績", "成就"}},
        {1027, {"Help", "Aide", "Hilfe", "Aiuto", "Ayuda", "도움말", "ヘルプ", "帮助"}},
        {1128,
         {"About", "\xC3\x80 propos",
          "\xC3\x9C"
          "ber",
          "Info", "Acerca de", "게임 정보", "このゲームについて", "关于"}},
        {1037,
         {"More games", "Plus de jeux", "Mehr Spiele", "Altri giochi", "M\xC3\xA1s juegos", "다른 게임", "ほかのゲーム",
          "更多游戏"}},
        // The pause menu: its rows and its questions.
        {1140,
         {"Last checkpoint", "Point de contr\xC3\xB4le", "Kontrollpunkt", "Ultimo checkpoint", "Punto de control",
          "체크포인트에서", "チェックポイントから", "从检查点开始"}},
        {1025,
         {"Restart level", "Recommencer", "Neu starten", "Ricomincia", "Reiniciar", "스테이지 다시 시작",
          "ステージをやり直す", "重新开始本关"}},
        {1028, {"Quit", "Quitter", "Beenden", "Esci", "Salir", "그만하기", "やめる", "退出"}},
        {1141,
         {"Go back to the last checkpoint?", "Revenir au dernier point de contr\xC3\xB4le ?",
          "Zum letzten Kontrollpunkt zur\xC3\xBC"
          "ck?",
          "Tornare all'ultimo checkpoint?", "\xC2\xBFVolver al \xC3\xBAltimo punto de control?",
          "마지막 체크포인트로 돌아갈까요?", "最後のチェックポイントに戻りますか？", "返回上一个检查点？"}},
        {1123,
         {"Restart the level from its beginning?",
          "Recommencer le niveau depuis le d\xC3\xA9"
          "but ?",
          "Den Level von vorn beginnen?", "Ricominciare il livello dall'inizio?",
          "\xC2\xBFReiniciar el nivel desde el principio?", "스테이지를 처음부터 다시 시작할까요?",
          "ステージを最初からやり直しますか？", "从头重新开始本关？"}},
        {1124,
         {"Quit to the title menu? Progress in this level will be lost.",
          "Retourner au menu ? La progression du niveau sera perdue.",
          "Zum Men\xC3\xBC zur\xC3\xBC"
          "ck? Der Fortschritt im Level geht verloren.",
          "Tornare al menu? I progressi del livello andranno persi.",
          "\xC2\xBFVolver al men\xC3\xBA? Se perder\xC3\xA1 el progreso del nivel.",
          "타이틀로 돌아갈까요? 진행 상황은 사라집니다.", "タイトルに戻りますか？ステージの記録は消えます。",
          "返回标题画面？本关进度将会丢失。"}},
        {1142,
         {"Restart mini-game", "Recommencer", "Neu starten", "Ricomincia", "Reiniciar", "미니게임 다시 시작",
          "ミニゲームをやり直す", "重新开始小游戏"}},
        {1143,
         {"Restart the mini-game?", "Recommencer le mini-jeu ?", "Minispiel neu starten?", "Ricominciare il minigioco?",
          "\xC2\xBFReiniciar el minijuego?", "미니게임을 다시 시작할까요?", "ミニゲームをやり直しますか？",
          "重新开始小游戏？"}},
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
    const int column = language >= 0 && language < 8 ? language : 0;
    std::vector<std::pair<int, std::string>> out;
    for (const SText& t : texts)
        out.emplace_back(t.id, t.text[column] ? t.text[column] : t.text[0]);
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
