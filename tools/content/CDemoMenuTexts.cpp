// The demo's texts of the game over, result, help and credit screens.
#include "tools/content/CDemoMenuTexts.h"

#include "tools/content/CDemoCredits.h"

#include <string>

namespace content
{

std::vector<std::pair<int, std::string>> CDemoMenuTexts::getTexts(int language)
{
    struct SText
    {
        int id;
        const char* text[8];
    };
    // English, French, German, Italian, Spanish, Korean, Japanese, Chinese. The Asian texts use only characters of
    // the character maps of the font slots that draw them.
    static const SText texts[] = {
        {1040,
         {"Game over",
          "Partie termin\xC3\xA9"
          "e",
          "Spiel vorbei", "Partita finita", "Fin del juego", "게임 오버", "ゲームオーバー", "游戏结束"}},
        {1147,
         {"Continue from the start of the level?",
          "Reprendre au d\xC3\xA9"
          "but du niveau ?",
          "Ab dem Levelanfang weiterspielen?", "Continuare dall'inizio del livello?",
          "\xC2\xBF"
          "Continuar desde el inicio del nivel?",
          "레벨 처음부터 계속할까요?", "レベルの最初から続けますか？", "要从本关开头继续吗？"}},
        // The names of the mini-game result's rows: the level reached, the score.
        {1090, {"Level", "Niveau", "Level", "Livello", "Nivel", "레벨", "レベル", "关卡"}},
        {1089, {"Score", "Score", "Punkte", "Punti", "Puntos", "점수", "スコア", "得分"}},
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
        {1105, {"Results", "R\xC3\xA9sultats", "Ergebnis", "Risultati", "Resultados", "결과", "結果", "结果"}},
        // The level result's prompt once the tally is done: the level is complete, or its next stage follows.
        {1058,
         {"Level clear! Touch the screen",
          "Niveau fini ! Touchez l'\xC3\xA9"
          "cran",
          "Level geschafft! Tippen", "Livello finito! Tocca lo schermo", "\xC2\xA1Nivel superado! Toca la pantalla",
          "레벨 클리어! 화면을 터치하세요", "レベルクリア! 画面をタッチ", "过关！请触摸屏幕"}},
        {1059,
         {"Touch the screen to go on",
          "Touchez l'\xC3\xA9"
          "cran pour continuer",
          "Tippen zum Weiterspielen", "Tocca lo schermo per continuare", "Toca la pantalla para seguir",
          "화면을 터치하면 계속합니다", "画面をタッチして次へ", "触摸屏幕继续"}},
        // The corner line of both result screens, a level's and a mini-game's: shown whatever the player scored.
        {1106, {"Tally", "Bilan", "Bilanz", "Bilancio", "Balance", "기록", "しゅうけい", "记录"}},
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
        // The help pages; the Japanese ones leave a blank between phrases, the only places where their lines may
        // break.
        {HELP_FIRST,
         {"How to play", "Comment jouer", "So wird gespielt", "Come si gioca", "C\xC3\xB3mo jugar", "게임 방법",
          "あそびかた", "玩法说明"}},
        // Page 0 pictures the eight-way stick (its line names the arrow button that jumps too), page 1 the direction
        // pad, each named as the options name it; page 2 the roar button, page 3 the attack button; the gifts' page
        // tells what gifts and coins are worth. The two control pages' lines stay short: the pause menu draws the page
        // number just right of their middle.
        {23553,
         {"Direction pad: run.", "Pav\xC3\xA9 directionnel : cours", "Steuerpad zum Laufen.", "Pad direzionale: corri.",
          "Pad direccional: corre.", "방향 패드: 드래그하면 달립니다.", "ほうこうパッドで 走ります。",
          "拖动方向键即可奔跑。"}},
        {23554,
         {"Stick runs, arrow jumps.",
          "Levier court, fl\xC3\xA8"
          "che saute",
          "Stick l\xC3\xA4uft, Pfeil springt.", "Leva corre, freccia salta.", "Corre con la palanca.",
          "스틱: 달리기, 화살: 점프", "スティックで 走り、 矢印で ジャンプ。", "摇杆奔跑，箭头按钮跳跃。"}},
        {23555,
         {"Near some enemies a third button shows up: tap it to roar.",
          "Pr\xC3\xA8s de certains ennemis, un troisi\xC3\xA8me bouton appara\xC3\xAEt : touchez-le pour rugir.",
          "Bei manchen Gegnern erscheint ein dritter Knopf: Tippe ihn zum Br\xC3\xBCllen.",
          "Vicino ad alcuni nemici appare un terzo pulsante: toccalo per ruggire.",
          "Cerca de algunos enemigos aparece un tercer bot\xC3\xB3n: t\xC3\xB3"
          "calo para rugir.",
          "일부 적 근처에서는 새 버튼이 나타납니다. 터치하면 포효합니다.",
          "ある 敵の 近くでは もう一つの ボタンが 出ます。 タップすると ほえます。",
          "靠近某些敌人时会出现新按钮：点击即可吼叫。"}},
        {23556,
         {"Tap the fist button to punch.", "Touchez le bouton poing pour frapper.",
          "Tippe den Faustknopf zum Zuschlagen.", "Tocca il pulsante pugno per colpire.",
          "Toca el bot\xC3\xB3n del pu\xC3\xB1o para golpear.", "주먹 버튼을 터치하면 공격합니다.",
          "こぶしボタンを タップすると 攻撃します。", "点击拳头按钮即可攻击。"}},
        {23557,
         {"Find every gift: each is worth 10 coins, and 100 coins give a life.",
          "Trouvez chaque cadeau : il vaut 10 pi\xC3\xA8"
          "ces, et 100 pi\xC3\xA8"
          "ces donnent une vie.",
          "Finde jedes Geschenk: Es bringt 10 M\xC3\xBCnzen, und 100 M\xC3\xBCnzen bringen ein Leben.",
          "Trova ogni regalo: vale 10 monete, e 100 monete danno una vita.",
          "Encuentra cada regalo: vale 10 monedas, y 100 monedas dan una vida.",
          "모든 선물을 찾아보세요. 선물 하나는 코인 10개, 코인 100개는 목숨 하나가 됩니다.",
          "すべての プレゼントを 見つけましょう。 プレゼントは コイン10枚、 コイン100枚で 残り人数が 増えます。",
          "找出所有的礼物吧。每个礼物值十枚金币，一百枚金币可得到一条生命。"}},
        {23558,
         {"Grab ropes to swing.", "Attrapez les cordes pour vous balancer.",
          "Halte dich an Seilen fest, um zu schwingen.", "Afferra le corde per dondolarti.",
          "Agarra las cuerdas para balancearte.", "로프를 잡고 흔들어 건너가세요.",
          "ロープに つかまって ゆらしながら 進みましょう。", "抓住绳索荡过去。"}},
        {23559,
         {"Checkpoints keep your progress.", "Les points de contr\xC3\xB4le sauvegardent votre progression.",
          "Kontrollpunkte speichern deinen Fortschritt.", "I checkpoint salvano i tuoi progressi.",
          "Los puntos de control guardan tu progreso.", "체크포인트에서 진행 상황이 저장됩니다.",
          "チェックポイントで 進み具合が 記録されます。", "检查点会保存你的进度。"}},
        {23560, {"Ropes", "Cordes", "Seile", "Corde", "Cuerdas", "로프", "ロープ", "绳索"}},
        {23561,
         {"Checkpoints", "Points de contr\xC3\xB4le", "Kontrollpunkte", "Checkpoint", "Puntos de control", "체크포인트",
          "チェックポイント", "检查点"}},
        {23562, {"Gifts", "Cadeaux", "Geschenke", "Regali", "Regalos", "선물", "プレゼント", "礼物"}},
        // Achievement 13's title, earned by finishing any mini-game; like every achievement's title, one line in the
        // pop-up's text page.
        {22541,
         {"Mini-game star", "As du mini-jeu", "Minispiel-Ass", "Minigioco superato!", "As del minijuego",
          "미니게임 정복!", "ミニゲーム制覇!", "小游戏通关！"}},
        {22556, {"Achievement", "Succ\xC3\xA8s", "Erfolg", "Obiettivo", "Logro", "업적", "実績", "成就"}},
    };
    const int column = language >= 0 && language < 8 ? language : 0;
    std::vector<std::pair<int, std::string>> out;
    for (const SText& t : texts)
        out.emplace_back(t.id, t.text[column] ? t.text[column] : t.text[0]);
    const std::vector<std::string> credits = CDemoCredits::lines(column);
    for (size_t k = 0; k < credits.size(); ++k)
        out.emplace_back(CREDIT_FIRST + static_cast<int>(k), credits[k]);
    return out;
}

} // namespace content
