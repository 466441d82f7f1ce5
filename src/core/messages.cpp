// The catalogue of the current language: chosen from the environment on first
// use, switched by the web interface. Catalogues are kept until the process
// ends (one per distinct resulting locale, so at most a dozen), which keeps
// every returned reference valid while another thread switches the language.
#include "core/messages.h"

#include <atomic>
#include <boost/format.hpp>
#include <cassert>
#include <locale>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>

#include "core/log.h"
#include "core/messages_rep.h"
#include "messages/english_tables.h"
#include "messages/translated_languages.h"

namespace {

using Rep = Messages::messages_rep;

bool isEnglishName(const std::string& name) {
    return name == "C" || name == "POSIX" || name == "en_US" || name == "en_US.UTF-8";
}

const TranslatedLanguage* findLanguage(const std::string& name) {
    for (const TranslatedLanguage& language : translatedLanguages())
        if (name == language.locale) return &language;
    return nullptr;
}

bool isSupported(const std::string& name) { return isEnglishName(name) || findLanguage(name); }

void logUnsupported(const std::string& name) {
    // One piece: an empty name must not turn into the log's "~empty".
    // The name may be what a web visitor sent: it stays on this line.
    Log(1) << "Warning: Locale " + escapedForLog(name) + " is not supported, used en_US."
           << std::endl;
    Log(1) << "Supported non-english locales is: en_US.UTF-8 de_DE.UTF-8 es_ES.UTF-8 "
              "fr_FR.UTF-8, it_IT.UTF-8 ja_JP.UTF-8, nl_NL.UTF8 ru_RU.UTF8 zh_CN.UTF-8, "
              "zh_TW.UTF-8"
           << std::endl;
}

// The current catalogue; null until the first lookup.
std::atomic<Rep*> catalog{nullptr};

// Every catalogue built so far, by the locale it ended up with. Never freed,
// not even at exit, so a detached thread may still read texts then.
std::mutex keptMutex;
std::map<std::string, std::unique_ptr<Rep>>& keptCatalogues() {
    static auto* kept = new std::map<std::string, std::unique_ptr<Rep>>;
    return *kept;
}

// The catalogue for a locale name: an existing one when a catalogue with the
// same resulting locale was built before, else a new one. Logs as building
// would. Nothing is locked while logging: a log statement may be live in this
// thread and another thread may wait for the log while it looks texts up.
Rep* catalogueFor(const std::string& name) {
    const std::string resulting = isSupported(name) ? name : "en_US";
    {
        std::lock_guard<std::mutex> guard(keptMutex);
        auto found = keptCatalogues().find(resulting);
        if (found != keptCatalogues().end()) {
            if (!isSupported(name)) logUnsupported(name);
            return found->second.get();
        }
    }
    auto built = std::make_unique<Rep>(name);
    std::lock_guard<std::mutex> guard(keptMutex);
    // Another thread may have built the same catalogue meanwhile: keep the first.
    return keptCatalogues().emplace(resulting, std::move(built)).first->second.get();
}

Rep& current() {
    Messages::init();
    return *catalog.load(std::memory_order_acquire);
}

}  // namespace

Messages::messages_rep::messages_rep(const std::string& localeName) : locale(localeName) {
    assign(englishConsoleRows());
    assign(englishWebRows());
    assign(englishErrorRows());
    if (isEnglishName(localeName)) return;
    if (const TranslatedLanguage* language = findLanguage(localeName)) {
        assign(language->console());
        assign(language->web());
        assign(language->errors());
        return;
    }
    logUnsupported(localeName);
    locale = "en_US";
}

void Messages::messages_rep::assign(std::span<const MessageRow> rows) {
    for (const MessageRow& row : rows) texts.insert_or_assign(row.key, row.text);
}

const std::string& Messages::messages_rep::getMessage(const char* key) {
    assert(key != nullptr);
    const std::string* text;
    {
        std::lock_guard<std::mutex> guard(textsMutex);
        auto found = texts.find(key);
        if (found != texts.end()) return found->second;
        text = &texts.emplace(key, std::string(key) + "_(non_localized)").first->second;
    }
    Log(1) << "Warning: unlocalized key " << key << std::endl;
    return *text;
}

const std::string* Messages::messages_rep::findMessage(const char* key) {
    std::lock_guard<std::mutex> guard(textsMutex);
    auto found = texts.find(key);
    return found == texts.end() ? nullptr : &found->second;
}

void Messages::init() {
    if (catalog.load(std::memory_order_acquire)) return;
    std::string name;
    try {
        name = std::locale("").name();
        Log(2) << "Environment locale name is '" << escapedForLog(name) << "'" << std::endl;
    } catch (...) {
        Log(1) << "Can't create locale object, check your locale settings.\n"
                  "Yarrowby will use en_US locale."
               << std::endl;
    }
    Rep* expected = nullptr;
    catalog.compare_exchange_strong(expected, catalogueFor(name), std::memory_order_acq_rel);
}

const std::string& Messages::getMessage(const char* key) { return current().getMessage(key); }

const std::string& Messages::getLocale() { return current().locale; }

void Messages::setLocale(const std::string& localeName) {
    std::string name = localeName;
    if (!name.empty() && name.find('.') == std::string::npos) name += ".UTF-8";
    Log(2) << "Messages::setLocale: try to create object for locale: " << escapedForLog(name)
           << std::endl;
    if (name.size() > 3 && name[2] == '-') name[2] = '_';
    catalog.store(catalogueFor(name), std::memory_order_release);
}

Messages::TemporaryLocale::TemporaryLocale(const std::string& name) : previous(&current()) {
    setLocale(name);
}

Messages::TemporaryLocale::~TemporaryLocale() {
    catalog.store(previous, std::memory_order_release);
}

const std::string* Messages::findEnglishMessage(const char* key) {
    return catalogueFor("en_US")->findMessage(key);
}

namespace {

void feed(boost::format& formatter, const messages_detail::Argument* arguments, std::size_t count) {
    using Kind = messages_detail::Argument::Kind;
    for (std::size_t i = 0; i < count; ++i) {
        const messages_detail::Argument& argument = arguments[i];
        switch (argument.kind) {
            case Kind::Signed:
                formatter % argument.signedValue;
                break;
            case Kind::Unsigned:
                formatter % argument.unsignedValue;
                break;
            case Kind::Floating:
                formatter % argument.floatingValue;
                break;
            case Kind::Character:
                formatter % argument.character;
                break;
            case Kind::Text:
                formatter % argument.text;
                break;
        }
    }
}

// Called when the current language's text of `key` did not take the values fed
// to it: logs that once per key and language, and formats the English text
// instead (leniently, so that a caller's own slip still yields a text).
std::string formatFallback(const char* key, const std::string& text, const char* reason,
                           const messages_detail::Argument* arguments, std::size_t count) {
    const std::string* english = Messages::findEnglishMessage(key);
    if (english && *english != text) {
        // Once per key and language: a page may format the same text often.
        static std::mutex reportedMutex;
        static auto* reported = new std::set<std::string>;
        const std::string locale = Messages::getLocale();
        bool first;
        {
            std::lock_guard<std::mutex> guard(reportedMutex);
            first = reported->insert(locale + " " + key).second;
        }
        if (first)
            Log(1) << "Warning: the " << locale << " text of the message '" << key
                   << "' cannot be formatted (" << reason << "); the English text is used."
                   << std::endl;
    }
    boost::format formatter;
    formatter.exceptions(boost::io::no_error_bits);
    formatter.parse(english ? *english : text);
    feed(formatter, arguments, count);
    return formatter.str();
}

}  // namespace

std::string messages_detail::formatMessage(const char* key, const Argument* arguments,
                                           std::size_t count) {
    const std::string& text = Messages::getMessage(key);
    try {
        boost::format formatter(text);
        feed(formatter, arguments, count);
        return formatter.str();
    } catch (const boost::io::format_error& failure) {
        return formatFallback(key, text, failure.what(), arguments, count);
    }
}

Messages::languages Messages::getLanguages() {
    languages offered{{"en_US", "English"}};
    for (const TranslatedLanguage& language : translatedLanguages()) {
        const std::string_view locale = language.locale;
        offered.emplace_back(locale.substr(0, locale.find('.')), language.offeredName);
    }
    return offered;
}
