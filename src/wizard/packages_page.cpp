/*
 * Counts what the package list will install, upgrade and remove, and prints those counts. On S it
 * shows a full report through a pager, and on N it goes on only once confirmKernel agrees. page
 * runs the pager as a child process and feeds it the report through a pipe, waiting for it to end
 * before the page is drawn again.
 */
#include "wizard/packages_page.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <sstream>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "dialogs/simple_dialogs.h"
#include "driver/packages_reporter.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "sys/child_process.h"
#include "sys/exec_cmd.h"
#include "wizard/text_dlg_maker.h"

namespace {

const std::string& msg(const char* key) { return Messages::getMessage(key); }

// Writes `text` into the standard input of `command` (a pager at the
// terminal) and waits for it to end.
void page(const std::string& command, const std::string& text) {
    int pipe[2];
    // Both ends are close-on-exec, so the pager does not inherit the write end, which would keep
    // it from ever seeing the end of its input.
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        throw error(4, 1, 1, 2) << "Can't open a pipe to the pager: " << command;
    // Flushing first keeps earlier wizard output ahead of the pager's screen.
    std::cout << std::flush;
    {
        ChildProcess pager(command, {pipe[0], ChildProcess::inherit, ChildProcess::inherit});
        ::close(pipe[0]);
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(pipe[1], text.data() + done, text.size() - done);
            if (n <= 0) break;  // the user left the pager early
            done += static_cast<std::size_t>(n);
        }
        ::close(pipe[1]);
        // The write end is closed just above before waiting, so the pager gets end of input;
        // waiting with it still open would not return.
        pager.wait();
    }
}

}  // namespace

DlgPackages::DlgPackages(const std::vector<const Package*>* packages, Repository* repository,
                         bool kernelInstall)
    : packages(packages), repository(repository), kernelInstall(kernelInstall) {
    for (const Package* package : *packages) {
        const int type = package->getType();
        if (type == 's' || type == 'b') continue;
        // A dummy package that obsoletes nothing but whose name is installed counts as an upgrade;
        // one that is not installed is not counted at all.
        if (type == 'd' && package->getObsolete(0)) {
            ++removeCount;
        } else if (repository->findInstalled(package->getName())) {
            ++upgradeCount;
        } else if (type != 'd') {
            ++installCount;
        }
    }
}

bool DlgPackages::confirmKernel() {
    // Without a kernel in the list, the page goes on without asking.
    if (!kernelInstall) return true;
    std::ostringstream question;
    question << msg("kernel_in_install_list");
    for (const Package* package : *packages)
        if (package->isKernel()) question << *package << "\n";
    question << msg("kernel_update_question");
    return TextDlgMaker().makeStrongYesNo(question.str())->show() == YES;
}

void TextDlgPackages::draw() {
    printHeader(msg("packages_page_hdr"));
    std::cout << msg("packages_page_body1") << installCount << msg("packages_page_body2")
              << std::endl;
    std::cout << msg("packages_page_body3") << upgradeCount << msg("packages_page_body4")
              << std::endl;
    if (removeCount > 0)
        std::cout << msg("packages_page_body5") << removeCount << msg("packages_page_body6")
                  << std::endl;
    if (kernelInstall) std::cout << msg("packages_install_kernel") << std::endl;
    std::cout << "\n\n" << msg("packages_page_bottom") << std::flush;
}

void TextDlgPackages::showPackages() const {
    try {
        std::ostringstream report;
        PackagesReporter(*packages, repository).put(report);
        // The presence of less is judged by "less --version" exiting with 0. After less, the
        // method returns at once, while the more and plain-text paths end with an empty message
        // that waits before the page is redrawn.
        if (executeCommand("less --version", false, false) == 0) {
            page("less -m -C -Pm\"Use arrow keys for navigation and 'q' to return to installer\"",
                 report.str());
            return;
        }
        if (fileops::exists("/bin/more") && fileops::is_file("/bin/more")) {
            page("more -d", report.str());
        } else {
            Log(0) << msg("err_no_pagers") << "\n";
            std::cout << report.str() << "\n";
        }
        TextDlgMaker().makeMessage("")->show();
    } catch (error& e) {
        // Any error raised while building or paging the report gets this text added and goes on to
        // the caller of show.
        e.push_message(4, 1, 1, 2) << msg("err_show_pkglist");
        throw;
    }
}

int TextDlgPackages::show() {
    draw();
    for (;;) {
        const Choice choice = readChoice('N');
        const char letter = choice.isNumber ? '\0' : choice.letter;
        if (letter == 'N') {
            // If the kernel question is refused, the page is redrawn and stays.
            if (confirmKernel()) return NEXT;
        } else if (letter == 'S') {
            showPackages();
        } else if (letter == 'L') {
            return BACK;
        } else if (letter == 'Q') {
            return QUIT;
        } else {
            showMessage(msg("wizard_listed_only"));
        }
        draw();
    }
}
