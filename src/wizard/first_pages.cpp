/*
 * Draws the hello, source and proxy pages of the console wizard. Each loops: it prints the page,
 * reads one choice with 'N' as the default, and either leaves with NEXT, BACK or QUIT or changes a
 * setting and prints the page again. The changes ask for their values in passing and write them
 * straight into the page's own fields.
 */
#include "wizard/first_pages.h"

#include <iostream>

#include "core/messages.h"
#include "sys/options.h"

namespace {

const std::string& msg(const char* key) { return Messages::getMessage(key); }

// Picks the message key for the kind of source, testing for the default source first and for a
// local one next; any other source counts as network.
const char* sourceKind(const SourceUrl& source) {
    if (source.url == Options::defaultSource) return "source_from_tavik";
    if (source.isLocal()) return "source_from_local";
    return "source_from_network";
}

}  // namespace

void TextDlgHello::printPage() {
    printHeader(msg("hello_page_hdr"));
    std::cout << msg("hello_page_body1") << "\n\n"
              << msg("hello_page_body2") << "\n\n"
              << msg("hello_page_body3") << "\n\n"
              << msg("hello_page_bottom") << std::flush;
}

int TextDlgHello::show() {
    for (;;) {
        printPage();
        const Choice choice = readChoice('N');
        // The hello page knows only 'N' and 'Q'; any other input reprints the page after the
        // reminder.
        if (choice.letter == 'N') return NEXT;
        if (choice.letter == 'Q') return QUIT;
        showMessage(msg("wizard_listed_only"));
    }
}

TextDlgSource::TextDlgSource(const std::string& sourceText, const std::string& target) {
    source = sourceText;
    targetDir = target;
}

void TextDlgSource::printPage() {
    printHeader(msg("source_page_hdr"));
    const std::string& kind = msg(sourceKind(source));
    // One source kind is shown on both the product and the system line.
    std::cout << msg("source_page_body") << "\n\n"
              << msg("wizard_current_settings") << "\n"
              << msg("source_product_source") << kind << "\n"
              << msg("source_system_source") << kind << "\n";
    // A target directory is shown only for a source that is not local.
    if (!source.isLocal()) std::cout << msg("source_target_dir") << targetDir << "\n";
    std::cout << "\n" << msg("source_page_bottom") << std::flush;
}

int TextDlgSource::show() {
    for (;;) {
        printPage();
        const Choice choice = readChoice('N');
        switch (choice.letter) {
            case 'N':
                return NEXT;
            case 'P':
                return BACK;
            case 'Q':
                return QUIT;
            case 'S':
                changeSource();
                break;
            case 'T':
                changeTarget();
                break;
            default:
                showMessage(msg("wizard_listed_only"));
        }
    }
}

void TextDlgSource::changeSource() {
    std::cout << "\n" << msg("source_select_source") << std::flush;
    // Loops until 1, 2 or 3 is typed; other input repeats the reminder without reprinting the page
    // or the choices.
    for (;;) {
        const Choice choice = readChoice('N');
        if (choice.isNumber && choice.number == 1) {
            source = askFileName(msg("source_enter_path"), targetDir, true);
            return;
        }
        if (choice.isNumber && choice.number == 2) {
            source = Options::defaultSource;
            return;
        }
        if (choice.isNumber && choice.number == 3) {
            const std::string url = askString(msg("source_enter_url"), "");
            // An empty URL falls back to the default source rather than leaving the source empty.
            source = url.empty() ? std::string(Options::defaultSource) : url;
            return;
        }
        std::cout << msg("wizard_listed_only") << "\n";
    }
}

void TextDlgSource::changeTarget() {
    targetDir = askFileName(msg("source_enter_target"), targetDir, false);
}

void TextDlgProxy::printPage() {
    printHeader(msg("proxy_page_hdr"));
    std::cout << msg("proxy_page_body") << "\n\n" << msg("wizard_current_settings") << "\n";
    if (proxy.host.empty()) {
        std::cout << msg("proxy_no_proxy") << "\n";
    } else {
        std::cout << msg("proxy_proxy_host") << proxy.host << ":" << proxy.port << "\n";
        if (!proxy.user.empty())
            std::cout << msg("proxy_auth") << proxy.user << "\n";
        else
            std::cout << msg("proxy_no_auth") << "\n";
    }
    std::cout << "\n" << msg("proxy_page_bottom") << std::flush;
}

int TextDlgProxy::show() {
    for (;;) {
        printPage();
        const Choice choice = readChoice('N');
        switch (choice.letter) {
            case 'N':
                return NEXT;
            case 'P':
                return BACK;
            case 'Q':
                return QUIT;
            case 'S':
                changeHost();
                break;
            case 'A':
                changeAuth();
                break;
            default:
                showMessage(msg("wizard_listed_only"));
        }
    }
}

void TextDlgProxy::changeHost() {
    proxy.host = askHostName(msg("proxy_enter_host"), "");
    // The port is asked for only when a host was given, offering 3128; an empty host keeps the old
    // port.
    if (!proxy.host.empty()) proxy.port = askInteger(msg("proxy_enter_port"), 3128);
}

void TextDlgProxy::changeAuth() {
    proxy.user = askString(msg("proxy_enter_username"), proxy.user);
    // The password is asked for only with a user name; clearing the name keeps whatever password
    // was set before.
    if (!proxy.user.empty()) proxy.password = askPassword(msg("proxy_enter_password"), "");
}
