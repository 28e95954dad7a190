// The online client's demo texts: every number has its wording in English; the other languages have their own
// words for the most seen texts.
#include "tools/content/CDemoOnlineTexts.h"

#include <map>

namespace content
{
namespace
{
// Format fields: 24 and 164 hold one %d; 30 (the game a friend plays), 162, 174 and 204 one %s; 198 and 199 two
// %s. No other text holds a %.
const std::map<int, const char*> kEnglish = {
    {0, "Back"},
    {1, "Online"},
    {2, "Switch"},
    {3, "OK"},
    {4, "User name"},
    {5, "Password"},
    {6, "Log in"},
    {7, "Forgot?"},
    {8, "Enter your user name. Your password|will be sent to your e-mail address."},
    {9, "Account"},
    {10, "User name"},
    {11, "E-mail"},
    {12, "Password"},
    {13, "Password again"},
    {14, "Send me news by e-mail"},
    {15, "New"},
    {16, "Create account"},
    {17, "This account is locked."},
    {18, "The e-mail address is not valid."},
    {19, "Loading..."},
    {20, "Please wait"},
    {21, "Connecting"},
    {22, "Error"},
    {23, "New messages"},
    {24, "You have %d new messages.|Tap here to read them."},
    {25, "Messages"},
    {26, "New message"},
    {27, "Reply"},
    {28, "News"},
    {29, "Friends"},
    {30, "Playing %s"},
    {31, "Online"},
    {32, "Offline"},
    {33, "Add friend"},
    {34, "Remove friend"},
    {35, "Invite"},
    {36, "Profile of a friend"},
    {37, "Send a message"},
    {38, "Question"},
    {39, "Inbox"},
    {40, "From"},
    {41, "To"},
    {42, "Send"},
    {43, "E-mail"},
    {44, "User name"},
    {45, "Country"},
    {46, "Remember me"},
    {47, "Change password"},
    {48, "Old password"},
    {49, "New password"},
    {50, "New password again"},
    {51, "Change"},
    // 52 .. 136: the names of the profile's 85 countries, in the order of the country table.
    {52, "United States"},
    {53, "Argentina"},
    {54, "Australia"},
    {55, "Austria"},
    {56, "Belgium"},
    {57, "Botswana"},
    {58, "Brazil"},
    {59, "Bulgaria"},
    {60, "Central African Republic"},
    {61, "Cameroon"},
    {62, "Canada"},
    {63, "Chile"},
    {64, "Colombia"},
    {65, "Croatia"},
    {66, "Czech Republic"},
    {67, "Denmark"},
    {68, "Dominican Republic"},
    {69, "Finland"},
    {70, "France"},
    {71, "Ecuador"},
    {72, "Egypt"},
    {73, "El Salvador"},
    {74, "Estonia"},
    {75, "Germany"},
    {76, "Greece"},
    {77, "Guatemala"},
    {78, "Guinea"},
    {79, "Honduras"},
    {80, "Hong Kong"},
    {81, "Hungary"},
    {82, "India"},
    {83, "Indonesia"},
    {84, "Ireland"},
    {85, "Italy"},
    {86, "Ivory Coast"},
    {87, "Jamaica"},
    {88, "Japan"},
    {89, "Jordan"},
    {90, "Kenya"},
    {91, "Latvia"},
    {92, "Liechtenstein"},
    {93, "Lithuania"},
    {94, "Luxembourg"},
    {95, "Macao"},
    {96, "Macedonia"},
    {97, "Madagascar"},
    {98, "Malaysia"},
    {99, "Mali"},
    {100, "Malta"},
    {101, "Mauritius"},
    {102, "Mexico"},
    {103, "Moldova"},
    {104, "Montenegro"},
    {105, "Netherlands"},
    {106, "New Zealand"},
    {107, "Nicaragua"},
    {108, "Niger"},
    {109, "Norway"},
    {110, "Panama"},
    {111, "Paraguay"},
    {112, "Peru"},
    {113, "Philippines"},
    {114, "Poland"},
    {115, "Portugal"},
    {116, "Puerto Rico"},
    {117, "Romania"},
    {118, "Russia"},
    {119, "American Samoa"},
    {120, "Senegal"},
    {121, "Singapore"},
    {122, "South Africa"},
    {123, "Spain"},
    {124, "Slovenia"},
    {125, "Sweden"},
    {126, "Switzerland"},
    {127, "Taiwan"},
    {128, "Thailand"},
    {129, "Turkey"},
    {130, "United Arab Emirates"},
    {131, "United Kingdom"},
    {132, "Uruguay"},
    {133, "British Virgin Islands"},
    {134, "Venezuela"},
    {135, "South Korea"},
    {136, "China"},
    {137, "Profile"},
    {138, "Something went wrong. Please try again."},
    {139, "The service did not answer in time."},
    {140, "Please enter your user name."},
    {141, "Please enter your password."},
    {142, "Please enter the password twice."},
    {143, "Wrong user name or password."},
    {144, "This user name is taken."},
    {145, "Trophies of the game"},
    {146, "This user does not exist."},
    {147, "This player is already your friend."},
    {148, "The message could not be found."},
    {149, "The friend list is full."},
    {150, "Sent"},
    {151, "The two passwords differ."},
    {152, "Recipient"},
    {153, "Let's be friends!"},
    {154, "Friend request"},
    {155, "Accept"},
    {156, "The old password is wrong."},
    {157, "The new password is not valid."},
    {158, "Decline"},
    {159, "Subject"},
    {160, "No messages"},
    {161, "No friends yet"},
    {162, "%s left the room."},
    {163, "Refresh"},
    {164, "Disconnected from the chat (%d)."},
    {165, "Score"},
    {166, "Earned"},
    {167, "Not earned"},
    {168, "Games"},
    {169, "Reputation"},
    {170, "Vote"},
    {171, "Reputation"},
    {172, "good vote"},
    {173, "good votes"},
    {174, "%s joined the room."},
    {175, "Chat"},
    {176, "The connection to the service was lost."},
    {177, "Invitation"},
    {178, "You cannot vote for yourself."},
    {179, "Delete the selected message?"},
    {180, "Your message was sent."},
    {181, "Please enter a recipient."},
    {182, "Please enter a text."},
    {183, "Join"},
    {184, "Leave"},
    {185, "Room"},
    {186, "Please enter your e-mail address."},
    {187, "This e-mail address is taken."},
    {188, "Your password was sent to your|e-mail address."},
    {189, "Not played yet"},
    {190, "Members"},
    {191, "Talk"},
    {192, "Use only letters, digits and _|in names and passwords."},
    {193, "Avatar"},
    {194, "Photo"},
    {195, "Play together"},
    {196, "Together"},
    {197, "Against"},
    {198, "Trophies earned on this device in|%s belong to nobody yet. Add them|to your account? (%s)"},
    {199, "Trophies earned on this device in|%s belong to another account. Start|over with yours? (%s)"},
    {200, "Delete"},
    {201, "Unread"},
    {202, "Read"},
    {203, "Game set"},
    {204, "Invitation from %s"},
    {205, "I accept the terms of use"},
    {206, "Joining the room..."},
    {207, "Your account was created.|Log in now?"},
    {208, "Continue"},
    {209, "You have voted already."},
    {210, "Yes"},
    {211, "No"},
    {212, "Comparison"},
    {213, "Your trophies were added."},
    {214, "Player"},
    {215, "Level"},
    {216, "Time"},
    {217, "Date"},
    {218, "Choose an avatar"},
    {219, "The recipient does not accept messages."},
    {220, "Leaderboard"},
    {221, "Delete"},
    {222, "Save"},
    {223, "Profile"},
    {224, "Sent box"},
    {225, "Chat room"},
    {226, "Trophies"},
    {227, "Write"},
    {228, "Friend count"},
    {229, "Delete"},
    {230, "Good"},
    {231, "Bad"},
    {232, "Write"},
    {233, "Open"},
    {234, "Close"},
    {235, "Sent"},
    {236, "Done"},
    {237, "Comparison"},
    {238, "Avatar"},
    {239, "Country"},
    {240, "Language"},
    {241, "Help"},
    {242, "Friends"},
    {243, "Notice"},
    {244, "Your account logged in from|another device."},
    {245, "Logging out"},
    {246, "This device is blocked."},
};

//! The most seen texts in the other languages; the rest stay English.
const std::map<std::string, std::map<int, const char*>> kTranslations = {
    {"DE",
     {{0, "Zurück"},
      {2, "Wechseln"},
      {4, "Benutzername"},
      {5, "Passwort"},
      {6, "Anmelden"},
      {7, "Vergessen?"},
      {15, "Neu"},
      {22, "Fehler"},
      {23, "Neue Nachrichten"},
      {24, "Du hast %d neue Nachrichten."},
      {25, "Nachrichten"},
      {28, "Neuigkeiten"},
      {38, "Frage"},
      {46, "Angemeldet bleiben"},
      {223, "Profil"},
      {225, "Chatraum"},
      {226, "Trophäen"},
      {242, "Freunde"},
      {243, "Hinweis"}}},
    {"FR",
     {{0, "Retour"},
      {2, "Changer"},
      {4, "Nom d'utilisateur"},
      {5, "Mot de passe"},
      {6, "Connexion"},
      {7, "Oublié ?"},
      {15, "Nouveau"},
      {22, "Erreur"},
      {23, "Nouveaux messages"},
      {24, "Vous avez %d nouveaux messages."},
      {25, "Messages"},
      {28, "Actualités"},
      {38, "Question"},
      {46, "Se souvenir de moi"},
      {223, "Profil"},
      {225, "Salon"},
      {226, "Trophées"},
      {242, "Amis"},
      {243, "Avis"}}},
    {"IT",
     {{0, "Indietro"},
      {2, "Cambia"},
      {4, "Nome utente"},
      {5, "Password"},
      {6, "Accedi"},
      {7, "Dimenticata?"},
      {15, "Nuovo"},
      {22, "Errore"},
      {23, "Nuovi messaggi"},
      {24, "Hai %d nuovi messaggi."},
      {25, "Messaggi"},
      {28, "Novità"},
      {38, "Domanda"},
      {46, "Ricordami"},
      {223, "Profilo"},
      {225, "Chat"},
      {226, "Trofei"},
      {242, "Amici"},
      {243, "Avviso"}}},
    {"SP",
     {{0, "Atrás"},
      {2, "Cambiar"},
      {4, "Usuario"},
      {5, "Contraseña"},
      {6, "Entrar"},
      {7, "¿Olvidada?"},
      {15, "Nueva"},
      {22, "Error"},
      {23, "Mensajes nuevos"},
      {24, "Tienes %d mensajes nuevos."},
      {25, "Mensajes"},
      {28, "Noticias"},
      {38, "Pregunta"},
      {46, "Recordarme"},
      {223, "Perfil"},
      {225, "Sala de chat"},
      {226, "Trofeos"},
      {242, "Amigos"},
      {243, "Aviso"}}},
};

//! Latin-1 bytes of a UTF-8 text (the client's fonts map single bytes; the accented letters are in Latin-1).
std::string latin1(const std::string& utf8)
{
    // The result is never longer than the input: a two-byte character shrinks to one byte, and
    // every other byte is copied one for one.
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // A byte of the form 110xxxxx (0xC0 to 0xDF) opens a two-byte UTF-8 character. The length
        // test keeps the read of the next byte inside the string; such a byte at the very end goes
        // to the other branch and is copied as it is.
        if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size())
        {
            // The first byte gives the upper bits, the second the low six: "ü" is C3 BC, so (0x03
            // << 6) | 0x3C makes 0xFC, its Latin-1 code. The cast keeps only eight bits, so this
            // holds up to U+00FF, that is for the first bytes C2 and C3. A character beyond that
            // in the tables would turn into a different one.
            out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            // Steps over the second byte, which is already used; otherwise "ü" would be followed
            // by a stray 0xBC.
            ++i;
        }
        else
        {
            // ASCII passes unchanged, and with it the '|' line breaks and the % fields. The bytes
            // of three- and four-byte characters also end up here and are copied without
            // conversion, so the tables must keep to characters that Latin-1 has.
            out += static_cast<char>(c);
        }
    }
    return out;
}
} // namespace

// The names are also the keys that texts() looks up in kTranslations, so both spellings must match
// exactly ("SP" for Spanish). If only one side were renamed, that language would turn English
// without any error. "EN" has no entry there and so reads kEnglish throughout.
const std::vector<std::string>& CDemoOnlineTexts::languages()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const std::vector<std::string> names = {"EN", "DE", "FR", "IT", "SP"};
    return names;
}

// The position in the result is the text's id. Each id is looked up in the language's own table
// first, then in kEnglish: for "DE", id 0 gives "Zurück", while id 1 is not in the German table
// and gives the English "Online".
std::vector<std::string> CDemoOnlineTexts::texts(const std::string& language)
{
    // Sized up front, so that every id from 0 to kCount - 1 has its slot whatever the tables hold.
    std::vector<std::string> out(kCount);
    // One lookup serves all the ids. An unknown language is no error: the iterator stays at end()
    // and every text comes from kEnglish.
    const auto own = kTranslations.find(language);
    for (int id = 0; id < kCount; ++id)
    {
        const char* text = nullptr;
        if (own != kTranslations.end())
        {
            const auto t = own->second.find(id);
            if (t != own->second.end())
                text = t->second;
        }
        // Null means that the language has no entry for this id. An entry that is an empty string
        // is not null, so it would stay empty and not fall back to English.
        if (!text)
        {
            const auto e = kEnglish.find(id);
            text = e != kEnglish.end() ? e->second : nullptr;
        }
        // An id in neither table becomes an empty text, since a std::string must not be built from
        // a null pointer, and the ids after it keep their places. kEnglish covers 0 to 246, so
        // this matters only once kCount grows past the table. The tables are UTF-8; the conversion
        // happens here, on the way out.
        out[static_cast<size_t>(id)] = latin1(text ? text : "");
    }
    return out;
}

// The offsets record is the number of texts followed by one end position per text, all 16-bit
// little-endian; the start of the first text, 0, is not stored. For {"Back", "Online"} the texts
// take 5 + 7 = 12 bytes with their zeros, and the offsets record is 02 00 05 00 0C 00. The 247
// texts of a language give 2 + 2 * 247 = 496 bytes of offsets.
std::pair<std::vector<uint8_t>, std::vector<uint8_t>> CDemoOnlineTexts::records(const std::vector<std::string>& texts)
{
    std::vector<uint8_t> off, bin;
    // Low byte first, whatever the byte order of the machine that builds the bundle. Only the low
    // 16 bits are kept, so the number of texts and the total size of their record must both stay
    // below 65536; a position of 65536 would be stored as 0.
    auto le16 = [&off](size_t v)
    {
        off.push_back(static_cast<uint8_t>(v));
        off.push_back(static_cast<uint8_t>(v >> 8));
    };
    le16(texts.size());
    for (const std::string& text : texts)
    {
        bin.insert(bin.end(), text.begin(), text.end());
        // The zero ends the text and is counted in the offset that follows. An empty text
        // therefore still takes one byte, and its start and end positions differ.
        bin.push_back(0);
        // Each offset is where the next text starts.
        le16(bin.size());
    }
    // Offsets first, texts second. Both have the same type, so the compiler would not notice a
    // swap here or at the caller. The last offset equals the size of the texts record.
    return {off, bin};
}

} // namespace content
