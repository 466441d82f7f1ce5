// The list of translated languages.
#include "messages/translated_languages.h"

#include "messages/translated_tables.h"

namespace {

// German predates the contact lines of the error report and has its own text
// for the hint under numbered lists.
constexpr const char* kGermanLeftToEnglish[] = {"error_supp_contacts", "error_supp_contacts_form",
                                                "error_supp_contacts_email",
                                                "error_supp_contacts_phone"};
// The one key German translates beyond the shared set. Only the German entry sets additions and
// leftToEnglish; every other entry keeps the empty spans that the member defaults give.
constexpr const char* kGermanAdditions[] = {"select_item_number"};

// The entries use designated initializers, which must follow TranslatedLanguage's member order.
// The three table members take the row functions themselves, which are called only when a table is
// read. The two Chinese entries are the only ones whose offeredName differs from name.
const TranslatedLanguage kLanguages[] = {
    {.name = "German",
     .locale = "de_DE.UTF-8",
     .offeredName = "German",
     .console = germanConsoleRows,
     .web = germanWebRows,
     .errors = germanErrorRows,
     .leftToEnglish = kGermanLeftToEnglish,
     .additions = kGermanAdditions},
    {.name = "Spanish",
     .locale = "es_ES.UTF-8",
     .offeredName = "Spanish",
     .console = spanishConsoleRows,
     .web = spanishWebRows,
     .errors = spanishErrorRows},
    {.name = "French",
     .locale = "fr_FR.UTF-8",
     .offeredName = "French",
     .console = frenchConsoleRows,
     .web = frenchWebRows,
     .errors = frenchErrorRows},
    {.name = "Italian",
     .locale = "it_IT.UTF-8",
     .offeredName = "Italian",
     .console = italianConsoleRows,
     .web = italianWebRows,
     .errors = italianErrorRows},
    {.name = "Japanese",
     .locale = "ja_JP.UTF-8",
     .offeredName = "Japanese",
     .console = japaneseConsoleRows,
     .web = japaneseWebRows,
     .errors = japaneseErrorRows},
    {.name = "Dutch",
     .locale = "nl_NL.UTF-8",
     .offeredName = "Dutch",
     .console = dutchConsoleRows,
     .web = dutchWebRows,
     .errors = dutchErrorRows},
    {.name = "Russian",
     .locale = "ru_RU.UTF-8",
     .offeredName = "Russian",
     .console = russianConsoleRows,
     .web = russianWebRows,
     .errors = russianErrorRows},
    {.name = "Chinese (Simplified)",
     .locale = "zh_CN.UTF-8",
     .offeredName = "Chinese",
     .console = chineseSimplifiedConsoleRows,
     .web = chineseSimplifiedWebRows,
     .errors = chineseSimplifiedErrorRows},
    {.name = "Chinese (Traditional)",
     .locale = "zh_TW.UTF-8",
     .offeredName = "Chinese TW",
     .console = chineseTraditionalConsoleRows,
     .web = chineseTraditionalWebRows,
     .errors = chineseTraditionalErrorRows},
};

}  // namespace

// The span's size is deduced from the array, so it always covers all nine entries. It stays valid
// for the whole process because the array has static storage.
std::span<const TranslatedLanguage> translatedLanguages() { return kLanguages; }
