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
    // English, French, German, Italian, Spanish; the Asian packs carry the English texts.
    static const SText texts[] = {
        {1072, {"Sound", "Son", "Ton", "Audio", "Sonido"}},
        {1073,
         {"Controls", "Commandes", "Steuerung", "Comandi",
          "Controles"}},
        {1082, {"Language", "Langue", "Sprache", "Lingua", "Idioma"}},
        {1101,
         {"Master volume", "Volume g\xC3\xA9n\xC3\xA9ral", "Gesamtlautst\xC3\xA4rke", "Volume generale",
          "Volumen general"}},
        {1102, {"Effects", "Effets", "Effekte", "Effetti", "Efectos"}},
        {1103, {"Music", "Musique", "Musik", "Musica", "M\xC3\xBAsica"}},
        {1104, {"OK", "OK", "OK", "OK", "OK"}},
        {1111, {"Customize", "Personnaliser", "Anpassen", "Personalizza", "Personalizar"}},
        {1113, {"Stick", "Joystick", "Stick", "Levetta", "Palanca"}},
        {1114, {"Direction pad", "Croix directionnelle", "Steuerkreuz", "Croce direzionale", "Cruceta"}},
        {1126,
         {"Choose your language", "Choisissez votre langue", "W\xC3\xA4hle deine Sprache", "Scegli la tua lingua",
          "Elige tu idioma"}},
        {1083,
         {"Reset", "R\xC3\xA9initialiser",
          "Zur\xC3\xBC"
          "cksetzen",
          "Ripristina", "Restablecer"}},
        {1084, {"Back", "Retour", "Zur\xC3\xBC"
                                  "ck",
                "Indietro", "Volver"}},
    };
    const int language8 = language >= 0 && language < 8 ? language : 0;
    std::vector<std::pair<int, std::string>> out;
    for (const SText& t : texts)
        out.emplace_back(t.id, t.text[language8] ? t.text[language8] : t.text[0]);
    return out;
}

} // namespace content
