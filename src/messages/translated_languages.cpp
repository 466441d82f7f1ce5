// The list of translated languages.
#include "messages/translated_languages.h"

#include "messages/translated_tables.h"

namespace {

// German predates the contact lines of the error report and has its own text
// for the hint under numbered lists.
constexpr const char* kGermanLeftToEnglish[] = {"error_supp_contacts", "error_supp_contacts_form",
                                                "error_supp_contacts_email",
                                                "error_supp_contacts_phone"};
constexpr const char* kGermanAdditions[] = {"select_item_number"};

const TranslatedLanguage kLanguages[] = {
    {"German", "de_DE.UTF-8", germanConsoleRows, germanWebRows, germanErrorRows,
     kGermanLeftToEnglish, kGermanAdditions},
    {"Spanish", "es_ES.UTF-8", spanishConsoleRows, spanishWebRows, spanishErrorRows, {}, {}},
    {"French", "fr_FR.UTF-8", frenchConsoleRows, frenchWebRows, frenchErrorRows, {}, {}},
    {"Italian", "it_IT.UTF-8", italianConsoleRows, italianWebRows, italianErrorRows, {}, {}},
    {"Japanese", "ja_JP.UTF-8", japaneseConsoleRows, japaneseWebRows, japaneseErrorRows, {}, {}},
    {"Dutch", "nl_NL.UTF-8", dutchConsoleRows, dutchWebRows, dutchErrorRows, {}, {}},
    {"Russian", "ru_RU.UTF-8", russianConsoleRows, russianWebRows, russianErrorRows, {}, {}},
    {"Chinese (Simplified)",
     "zh_CN.UTF-8",
     chineseSimplifiedConsoleRows,
     chineseSimplifiedWebRows,
     chineseSimplifiedErrorRows,
     {},
     {}},
    {"Chinese (Traditional)",
     "zh_TW.UTF-8",
     chineseTraditionalConsoleRows,
     chineseTraditionalWebRows,
     chineseTraditionalErrorRows,
     {},
     {}},
};

}  // namespace

std::span<const TranslatedLanguage> translatedLanguages() { return kLanguages; }
