/*
 * Runs the text FreeBSD ports page. The constructor copies in the four values, draw prints them
 * together with the letters that apply, and show reads one choice at a time until N, P or Q. S, M
 * and U each edit one field through a prompt, and the page is then drawn again, so the summary
 * always shows the edited values. An empty answer to S or M keeps the old value, while U can clear
 * the cvsup host.
 */
#include "wizard/freebsd_ports_page.h"

#include <iostream>

#include "core/fileops.h"
#include "core/messages.h"
#include "dialogs/simple_dialogs.h"
#include "sys/value_lists.h"
#include "wizard/text_dlg_maker.h"

namespace {

const char* const supfile = "/usr/local/etc/supfile";

const std::string& msg(const char* key) { return Messages::getMessage(key); }

}  // namespace

// Both tests must pass, so a directory at that path counts as no supfile.
bool supfileExists() { return fileops::exists(supfile) && fileops::is_file(supfile); }

void DlgFreeBSDPorts::askPortsUpdate() {
    TextDlgMaker maker;
    // Answering No clears the host, so the page then reads "do not update"; a prompt not finished
    // with DONE leaves the old host untouched.
    if (maker.makeYesNo(msg("ports_do_csvup"))->show() == NO) {
        cvsupHost.clear();
        return;
    }
    auto host = maker.makePrompt(msg("ports_enter_cvs_host"), "");
    if (host->show() != DONE) return;
    // With a supfile already present, a No here drops the typed host and keeps the previous one.
    if (supfileExists() && maker.makeYesNo(msg("ports_cvsup_file_exist"))->show() == NO) return;
    cvsupHost = host->answer;
}

TextDlgFreeBSDPorts::TextDlgFreeBSDPorts(const std::string& tarball, const std::string& dir,
                                         const std::string& sites, const std::string& host) {
    portsTarball = tarball;
    portsDir = dir;
    distfiles = sites;
    cvsupHost = host;
}

void TextDlgFreeBSDPorts::draw() {
    printHeader(msg("ports_page_hdr"));
    // The tarball and its unpack directory are printed only together, and only when a tarball is
    // set; the S hint at the bottom follows the same test.
    if (!portsTarball.empty())
        std::cout << msg("ports_page_body1") << "\n  " << portsTarball << "\n\n"
                  << msg("ports_page_body15") << "\n  " << portsDir << "\n\n";
    std::cout << msg("ports_page_body2") << "\n";
    if (!distfiles.empty()) {
        // Each blank-separated word gets its own line, so "a b" prints two indented lines.
        for (const std::string& site : splitSpaceSeparated(distfiles))
            std::cout << "  " << site << "\n";
    } else {
        std::cout << "  " << msg("ports_default_sites") << "\n";
    }
    std::cout << "\n" << msg("ports_page_body3") << "\n";
    if (!cvsupHost.empty())
        std::cout << "  " << msg("ports_update_by") << cvsupHost << "\n\n";
    else
        std::cout << "  " << msg("ports_donot_update") << "\n\n";
    std::cout << "\n" << std::flush;
    std::cout << msg("ports_page_bottom1");
    if (!portsTarball.empty()) std::cout << msg("ports_page_bottom2");
    std::cout << msg("ports_page_bottom3") << std::flush;
}

int TextDlgFreeBSDPorts::show() {
    draw();
    for (;;) {
        const Choice choice = readChoice('N');
        // A number never matches a letter test, so it falls through to the "listed only" message.
        const char letter = choice.isNumber ? '\0' : choice.letter;
        if (letter == 'N') return NEXT;
        if (letter == 'P') return BACK;
        if (letter == 'Q') return QUIT;
        // Without a tarball, S is treated like any unknown letter.
        if (letter == 'S' && !portsTarball.empty())
            askPortsTarball();
        else if (letter == 'M')
            askDistfiles();
        else if (letter == 'U')
            askPortsUpdate();
        else
            showMessage(msg("wizard_listed_only"));
        draw();
    }
}

void TextDlgFreeBSDPorts::askPortsTarball() {
    const std::string answer = askString(msg("ports_enter_fileurl"), "");
    if (!answer.empty()) portsTarball = answer;
}

void TextDlgFreeBSDPorts::askDistfiles() {
    const std::string answer = askString(msg("ports_enter_urls_sep_by_spaces"), "");
    if (!answer.empty()) distfiles = answer;
}
