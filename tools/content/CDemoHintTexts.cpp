// The demo's hint texts.
#include "tools/content/CDemoHintTexts.h"

namespace content
{

std::vector<std::pair<int, std::string>> CDemoHintTexts::getTexts(int language)
{
    struct SText
    {
        int id;
        const char* text[8];
    };
    // English, French, German, Italian, Spanish, Korean, Japanese, Chinese. A ride's hint closes by itself after two
    // seconds, so each says one thing in a few words; a box text keeps to two lines, which its box shows whole while
    // it scrolls. The box texts and the falling lines are drawn in the loading fonts of the Asian languages, the title
    // in their small font: the Asian texts use only their characters; the Japanese ones leave a blank between
    // phrases, the only places where their lines may break.
    static const SText texts[] = {
        {STEER,
         {"Tilt to steer, or use the arrow keys.",
          "Inclinez pour tourner (fl\xC3\xA8"
          "ches).",
          "Neigen zum Lenken (oder Pfeiltasten).", "Inclina per sterzare (frecce).",
          "Inclina para girar (o las flechas).", "기울여서 방향을 바꾸세요 (PC: 방향키).",
          "かたむけて まがろう (やじるしキーでも)。", "倾斜设备来改变方向（电脑上用方向键）。"}},
        {MULE_RIDE,
         {"The mule runs by itself: tap jump!", "La mule court seule : touchez saut !",
          "Das Maultier l\xC3\xA4uft. Tippe Sprung!", "Il mulo corre da solo: tocca salto!",
          "La mula corre sola: \xC2\xA1toca salto!", "노새는 스스로 달려요. 점프 버튼으로 점프!",
          "ラバは じぶんで はしる。 ボタンで ジャンプ!", "骡子会自己跑。点击跳跃按钮来跳跃！"}},
        {CART_RIDE,
         {"The cart rolls by itself: tap jump!", "Le chariot va seul : touchez saut !",
          "Der Wagen rollt. Tippe Sprung!", "Il carrello va da solo: tocca salto!",
          "La vagoneta va sola: \xC2\xA1toca salto!", "수레는 스스로 달려요. 점프 버튼으로 점프!",
          "トロッコは じぶんで はしる。 ボタンで ジャンプ!", "小车会自己跑。点击跳跃按钮来跳跃！"}},
        {HOLES_GAME,
         {"Hit the heads: 150 points in time!", "Frappez les t\xC3\xAAtes : 150 points \xC3\xA0 temps !",
          "Triff die K\xC3\xB6pfe: 150 Punkte in der Zeit!", "Colpisci le teste: 150 punti in tempo!",
          "\xC2\xA1Golpea cabezas: 150 puntos a tiempo!", "굴에서 나오는 것을 때려 150점을 모으세요!",
          "でてくる あたまを たたいて 150てん とろう!", "打洞里出来的头，在时间内得到150分！"}},
        {HOLES_RETRY,
         {"Not enough points. Try again!",
          "Pas assez de points. R\xC3\xA9"
          "essayez !",
          "Zu wenig Punkte. Versuch es noch einmal!", "Punti insufficienti. Riprova!",
          "No tienes puntos suficientes. \xC2\xA1Int\xC3\xA9ntalo de nuevo!", "점수가 모자라요! 다시 하세요!",
          "てんが たりない! もういちど!", "分数不够！再试一次！"}},
        {KEY_FOUND,
         {"You found the key!", "Vous avez trouv\xC3\xA9 la cl\xC3\xA9 !", "Du hast den Schl\xC3\xBCssel gefunden!",
          "Hai trovato la chiave!", "\xC2\xA1Has encontrado la llave!", "키 획득!", "カギを 手に入れた!",
          "你找到了钥匙！"}},
        {FIRST_STYLE_TITLE, {"Hint", "Astuce", "Tipp", "Consiglio", "Consejo", "도움말", "コツ", "帮助"}},
    };
    const int column = language >= 0 && language < 8 ? language : 0;
    std::vector<std::pair<int, std::string>> out;
    for (const SText& t : texts)
        out.emplace_back(t.id, t.text[column]);
    return out;
}

} // namespace content
