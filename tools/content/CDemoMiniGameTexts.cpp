// The demo's mini-game session texts.
#include "tools/content/CDemoMiniGameTexts.h"

namespace content
{

std::vector<std::pair<int, std::string>> CDemoMiniGameTexts::getTexts(int language)
{
    struct SText
    {
        int id;
        const char* text[8];
    };
    // English, French, German, Italian, Spanish, Korean, Japanese, Chinese. The Asian texts use only characters of
    // the character maps of the font slots that draw them; the Japanese pages leave a blank between phrases, the
    // only places where their lines may break.
    static const SText texts[] = {
        {4114,
         {"Fair time!",
          "C'est la f\xC3\xAA"
          "te !",
          "Jahrmarkt!", "Si va alla fiera!",
          "\xC2\xA1"
          "Feria!",
          "축제 시작!", "おまつりだ！", "嘉年华开始啦！"}},
        {1139,
         {"How to play", "Comment jouer", "So wird gespielt", "Come si gioca", "C\xC3\xB3mo jugar", "게임 방법",
          "あそびかた", "玩法说明"}},
        {1134,
         {"Ride the rocking horse: tilt the other way as it leans and stay in the saddle until the time is up.",
          "Montez le cheval \xC3\xA0 bascule : penchez-vous \xC3\xA0 l'oppos\xC3\xA9 et tenez jusqu'\xC3\xA0 la fin.",
          "Reite das Schaukelpferd: lehne dich gegen seine Neigung und halte durch, bis die Zeit um ist.",
          "Cavalca il cavallo a dondolo: inclinati al contrario e resisti fino alla fine.",
          "Monta el caballo balanc\xC3\xADn: incl\xC3\xADnate al lado contrario y aguanta hasta el final.",
          "흔들목마를 타세요. 목마가 기울면 반대쪽으로 몸을 기울여 시간이 다 될 때까지 버티세요.",
          "ゆれる 木馬に 乗りましょう。 木馬が かたむいたら 反対側へ かたむけて、 時間まで 落ちずに "
          "がんばりましょう。",
          "骑上摇摇马：它倾斜时，向反方向倾斜身体，坚持到时间结束。"}},
        {1133,
         {"Pull the bow string back and let go: the farther you draw, the farther the arrow flies. Hit the moving "
          "target near its middle.",
          "Tirez la corde de l'arc et l\xC3\xA2"
          "chez : plus vous tirez, plus la fl\xC3\xA8"
          "che vole loin. Visez le "
          "centre de la cible.",
          "Zieh die Sehne zur\xC3\xBC"
          "ck und lass los: je weiter, desto weiter fliegt der Pfeil. Triff die "
          "Scheibe in der Mitte.",
          "Tendi la corda e lascia: pi\xC3\xB9 tiri, pi\xC3\xB9 lontano vola la freccia. Colpisci il centro del "
          "bersaglio.",
          "Tensa la cuerda y suelta: cuanto m\xC3\xA1s tiras, m\xC3\xA1s lejos vuela la flecha. Acierta en el "
          "centro de la diana.",
          "활시위를 당겼다가 놓으세요. 많이 당길수록 화살이 멀리 날아갑니다. 움직이는 과녁의 가운데를 맞히세요.",
          "弓の 弦を 引いて はなしましょう。 強く 引くほど 矢は 遠くへ 飛びます。 動く 的の まん中を "
          "ねらいましょう。",
          "拉开弓弦再松手：拉得越远，箭飞得越远。瞄准移动靶的中心射击。"}},
        {1131,
         {"Flick the ball up toward the moving basket. Score enough baskets before the time runs out to reach the "
          "next level.",
          "Lancez le ballon vers le panier mobile. Marquez assez de paniers avant la fin du temps.",
          "Wirf den Ball mit einem Wisch in den wandernden Korb. Triff oft genug, bevor die Zeit abl\xC3\xA4uft.",
          "Lancia la palla verso il canestro in movimento. Segna abbastanza prima che scada il tempo.",
          "Lanza el bal\xC3\xB3n hacia la canasta m\xC3\xB3vil. Encesta bastante antes de que acabe el tiempo.",
          "공을 위로 튕겨 움직이는 바구니에 넣으세요. 시간이 다 되기 전에 충분히 넣으면 다음 레벨로 갑니다.",
          "ボールを はじいて、 動く かごに 入れましょう。 時間切れまでに たくさん 入れると 次の レベルへ "
          "進めます。",
          "向上轻弹球，投进移动的篮筐。在时间结束前投中足够多的球，即可进入下一关。"}},
        {1132,
         {"Watch the rhythm, then tap the instruments in the same order and in time with the music.",
          "Observez le rythme, puis touchez les instruments dans le m\xC3\xAAme ordre et en mesure.",
          "Schau dir den Rhythmus an und tippe die Instrumente in derselben Reihenfolge im Takt.",
          "Guarda il ritmo, poi tocca gli strumenti nello stesso ordine e a tempo.",
          "Mira el ritmo y toca los instrumentos en el mismo orden y a comp\xC3\xA1s.",
          "리듬을 잘 보고, 같은 순서로 음악에 맞춰 악기를 터치하세요.",
          "リズムを よく 見て、 同じ 順番で 音楽に 合わせて 楽器を タップしましょう。",
          "先看清节奏，再按相同的顺序，跟着音乐点击乐器。"}},
        {1029,
         {"Level up!", "Niveau sup\xC3\xA9rieur !", "Level geschafft!", "Livello superato!",
          "\xC2\xA1"
          "Subes de nivel!",
          "레벨 업!", "レベルアップ!", "升级！"}},
    };
    const int column = language >= 0 && language < 8 ? language : 0;
    std::vector<std::pair<int, std::string>> out;
    for (const SText& t : texts)
        out.emplace_back(t.id, t.text[column] ? t.text[column] : t.text[0]);
    return out;
}

} // namespace content
