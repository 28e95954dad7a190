// The options texts: tabs, sliders, control choices, the language question and the pad layout's buttons.
#include "tools/content/CDemoOptionTexts.h"

namespace content
{

std::vector<std::pair<int, std::string>> CDemoOptionTexts::getTexts(int language)
{
    struct SText
    {
        int id;
        const char* text[8];
    };
    // English, French, German, Italian, Spanish, Korean, Japanese, Chinese; a missing version reads English. The
    // Asian texts use only characters of the character maps of the font slots that draw them: the buttons' texts
    // those of the black font, the rest those of the loading one.
    static const SText texts[] = {
        {1072, {"Sound", "Son", "Ton", "Audio", "Sonido", "사운드", "サウンド", "声音"}},
        {1073, {"Controls", "Commandes", "Steuerung", "Comandi", "Controles", "조작", "操作", "操作"}},
        {1082, {"Language", "Langue", "Sprache", "Lingua", "Idioma", "언어", "言語", "语言"}},
        {1101,
         {"Master volume", "Volume g\xC3\xA9n\xC3\xA9ral", "Gesamtlautst\xC3\xA4rke", "Volume generale",
          "Volumen general", "전체 볼륨", "全体の音量", "总音量"}},
        {1102, {"Effects", "Effets", "Effekte", "Effetti", "Efectos", "효과음", "効果音", "音效"}},
        {1103, {"Music", "Musique", "Musik", "Musica", "M\xC3\xBAsica", "음악", "音楽", "音乐"}},
        {1104, {"OK", "OK", "OK", "OK", "OK", "완료", "けってい", "确定"}},
        {1111,
         {"Customize", "Personnaliser", "Anpassen", "Personalizza", "Personalizar", "버튼 배치", "ボタン配置",
          "自定义"}},
        {1113, {"Stick", "Levier", "Stick", "Leva", "Palanca", "스틱", "スティック", "摇杆"}},
        // The direction pad is round (its thumb slides over it), so no language calls it a cross.
        {1114,
         {"Direction pad", "Pav\xC3\xA9 directionnel", "Steuerpad", "Pad direzionale", "Pad direccional", "방향 패드",
          "ほうこうパッド", "方向键"}},
        {1126,
         {"Choose your language", "Choisissez votre langue", "W\xC3\xA4hle deine Sprache", "Scegli la tua lingua",
          "Elige tu idioma", "언어를 선택하세요", "言語を選んでください", "请选择语言"}},
        {1083,
         {"Reset", "R\xC3\xA9initialiser",
          "Zur\xC3\xBC"
          "cksetzen",
          "Ripristina", "Restablecer", "재설정", "もとのいちへ", "重置"}},
        {1084,
         {"Back", "Retour",
          "Zur\xC3\xBC"
          "ck",
          "Indietro", "Volver", "돌아가기", "オプションへ", "返回"}},
    };
    const int language8 = language >= 0 && language < 8 ? language : 0;
    std::vector<std::pair<int, std::string>> out;
    for (const SText& t : texts)
        out.emplace_back(t.id, t.text[language8] ? t.text[language8] : t.text[0]);
    return out;
}

} // namespace content
