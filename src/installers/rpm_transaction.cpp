// The RPM transaction wrapper and the child process that runs it.
#include "installers/rpm_transaction.h"

#include <fcntl.h>
#include <poll.h>
#include <rpm/header.h>
#include <rpm/rpmcli.h>
#include <rpm/rpmdb.h>
#include <rpm/rpmio.h>
#include <rpm/rpmlib.h>
#include <rpm/rpmps.h>
#include <rpm/rpmts.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/format.hpp>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

#include "core/error.h"
#include "core/fork_guard.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/unique_fd.h"
#include "packages/package.h"
#include "sys/child_process.h"
#include "sys/pipe.h"

namespace {

// The child is looked at, and a cancel noticed, at least this often.
constexpr int pollIntervalMs = 500;

// A catalogue text with its one "%s" filled; a translation whose placeholders
// do not fit still yields its text.
std::string filled(const std::string& text, const std::string& argument) {
    boost::format format;
    format.exceptions(boost::io::no_error_bits);
    format.parse(text);
    format % argument;
    return format.str();
}

// Text for the child's standard error; written straight to the descriptor,
// as the child must not take the stream's lock.
void writeError(const std::string& text) { writeAll(STDERR_FILENO, text.data(), text.size()); }

struct FileCloser {
    FD_t fd;
    ~FileCloser() { Fclose(fd); }
};

struct HeaderFreer {
    Header h = nullptr;
    ~HeaderFreer() { headerFree(h); }
};

// Reads what the pipe holds now and copies it into the log. Returns false once
// the pipe reports its end; `gotData` tells whether anything was read.
bool drainPipe(int fd, bool& gotData) {
    char block[4096];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got > 0) {
            gotData = true;
            Log(0).write_raw(block, static_cast<int>(got));
        } else if (got == 0) {
            return false;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN) {
            return true;
        } else {
            throw error(4, 1, 3, 2) << Messages::getMessage("err_rpmtrans_read");
        }
    }
}

[[noreturn]] void runChild(int output, const RpmTransaction::Texts& texts,
                           const std::function<void(RpmTransaction&)>& fill) {
    int exitCode = 0;
    // A session of its own: the terminal's Ctrl+C and hang-up reach the
    // installer, which lets the transaction finish, and not the transaction.
    // A signal sent to this process alone is left to the RPM library, which
    // stops where the database stays whole; the installer's own cancel
    // handlers, inherited with the fork, would only set a flag that nothing
    // reads here.
    ::setsid();
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
    if (::dup2(output, STDOUT_FILENO) < 0 || ::dup2(output, STDERR_FILENO) < 0) ::_exit(1);
    ::close(output);
    try {
        std::optional<RpmTransaction> transaction;
        try {
            transaction.emplace(texts);
            fill(*transaction);
            transaction->check();
            std::fputs("Committing changes...\n", stdout);
            std::fflush(stdout);
            transaction->run();
            transaction.reset();
        } catch (...) {
            transaction.reset();
            throw;
        }
    } catch (const error& e) {
        std::fflush(stdout);
        writeError("ERROR: " + e.get_messages() + "\n");
        exitCode = 1;
    } catch (...) {
        std::fflush(stdout);
        writeError("Unexpected error (exeption) occures.\n");
        exitCode = 1;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::close(STDOUT_FILENO);
    ::close(STDERR_FILENO);
    ::_exit(exitCode);
}

}  // namespace

RpmTransaction::Texts::Texts()
    : readConfig(Messages::getMessage("err_rpm_read_config")),
      dbOpen(Messages::getMessage("err_rpmdb_open")),
      pkgOpen(Messages::getMessage("err_pkgopen")),
      pkgRead(Messages::getMessage("err_pkgread_rpmts")),
      pkgAdd(Messages::getMessage("err_pkg_instadd")),
      check(Messages::getMessage("err_rpmtrans_check")),
      run(Messages::getMessage("err_rpmtrans_err")) {}

RpmTransaction::RpmTransaction(const Texts& texts) : texts(texts) {
    if (rpmReadConfigFiles(nullptr, nullptr) != 0) throw error(4, 1, 1, 2) << texts.readConfig;
    ts = rpmtsCreate();
    rpmtsSetRootDir(ts, "/");
    if (rpmtsOpenDB(ts, O_RDWR) != 0) {
        rpmtsFree(ts);
        ts = nullptr;
        throw error(4, 1, 1, 2) << texts.dbOpen;
    }
}

RpmTransaction::~RpmTransaction() {
    freeProblems();
    if (ts) rpmtsFree(ts);
}

void RpmTransaction::freeProblems() { problems = rpmpsFree(problems); }

void RpmTransaction::add(const Package& package) {
    if (package.isRemover())
        throw error(3, 1, 2, 3)
            << "RpmTransaction::add(): pkg is dummyRemover, use 'remove()' method instead.";
    const std::string& file = package.getFileName();
    FileCloser in{Fopen(file.c_str(), "r.ufdio")};
    if (in.fd == nullptr || Ferror(in.fd)) {
        if (in.fd) {
            Fclose(in.fd);
            in.fd = nullptr;
        }
        throw error(4, 1, 2, 2) << filled(texts.pkgOpen, file);
    }
    HeaderFreer header;
    const rpmRC rc = rpmReadPackageFile(ts, in.fd, file.c_str(), &header.h);
    // Signatures are not enforced: a missing or untrusted key is accepted.
    if (rc != RPMRC_OK && rc != RPMRC_NOTTRUSTED && rc != RPMRC_NOKEY)
        throw error(4, 1, 1, 2) << filled(texts.pkgRead, file);
    const char* key = keys.emplace_back(file).c_str();
    if (rpmtsAddInstallElement(ts, header.h, key, 1, nullptr) != 0)
        throw error(4, 1, 1, 2) << filled(texts.pkgAdd, file);
}

void RpmTransaction::remove(const std::string& name) {
    rpmdbMatchIterator it = rpmtsInitIterator(ts, RPMDBI_LABEL, name.c_str(), 0);
    while (Header h = rpmdbNextIterator(it)) {
        const unsigned offset = rpmdbGetIteratorOffset(it);
        if (offset == 0) continue;
        if (rpmtsAddEraseElement(ts, h, static_cast<int>(offset)) != 0)
            writeError("Failed adding " + name + " to transaction (erase)\n");
    }
    rpmdbFreeIterator(it);
}

void RpmTransaction::check() {
    const int rc = rpmtsCheck(ts);
    freeProblems();
    problems = rpmtsProblems(ts);
    if (rc != 0 || rpmpsNumProblems(problems) > 0) {
        std::fflush(stdout);
        rpmpsPrint(stderr, problems);
        std::fflush(stderr);
        freeProblems();
        throw error(5, 1, 1, 3) << texts.check;
    }
    const int unordered = rpmtsOrder(ts);
    if (unordered != 0)
        writeError("Warning: " + std::to_string(unordered) +
                   " of (added) packages could not be ordered\n\n");
}

void RpmTransaction::run() {
    const rpmprobFilterFlags filter = rpmtsFilterFlags(ts);
    rpmtsSetFlags(ts, rpmtsFlags(ts));
    rpmtsClean(ts);
    rpmtsSetNotifyCallback(ts, rpmShowProgress,
                           reinterpret_cast<void*>(static_cast<std::intptr_t>(INSTALL_LABEL)));
    const int rc = rpmtsRun(ts, nullptr, filter);
    freeProblems();
    problems = rpmtsProblems(ts);
    std::fflush(stdout);
    if (rc == 0) return;
    if (rc > 0) {
        writeError("Error while running transaction\n");
        if (rpmpsNumProblems(problems) > 0) {
            rpmpsPrint(stderr, problems);
            std::fflush(stderr);
        }
    }
    throw error(6, 1, 3, 3) << texts.run;
}

void runRpmTransactionInChild(const std::function<void(RpmTransaction&)>& fill) {
    // A cancel that came first keeps the transaction from ever starting.
    Progress::checkInterrupt();
    const RpmTransaction::Texts texts;
    // Declared before the pipe, so that on a failure to read the output the
    // pipe closes first and the transaction is then awaited without a full
    // pipe holding it.
    std::optional<ChildProcess> watched;
    std::optional<Pipe> output;
    try {
        output.emplace();
    } catch (const error&) {
        const int reason = errno;
        throw error(4, 1, 1, 2) << formatMessage("err_rpmtrans_pipe", std::strerror(reason));
    }
    // Set before the fork, so that a failure leaves no child behind.
    if (::fcntl(output->out(), F_SETFL, O_NONBLOCK) != 0) {
        const int reason = errno;
        throw error(4, 1, 1, 2) << formatMessage("err_rpmtrans_noblock", std::strerror(reason));
    }

    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid;
    {
        // The child runs the RPM library: no other thread of ours may be
        // running (and so holding a lock) while the process is copied.
        const ForkGuard alone("RPM transaction");
        std::lock_guard<std::recursive_mutex> quiet(Log::mutex);
        pid = ::fork();
        if (pid == 0) runChild(output->in(), texts, fill);
    }
    if (pid < 0) {
        const int reason = errno;
        throw error(4, 1, 1, 2) << formatMessage("err_rpmtrans_fork", std::strerror(reason));
    }
    ChildProcess& child = watched.emplace(pid, RunKind::packageTransaction);
    output->closeIn();
    const int fd = output->out();

    bool cancelled = false;
    bool pipeOpen = true;
    for (;;) {
        child.tryReap();
        if (!child.reaped() && !cancelled && acknowledgeInterrupt()) {
            // The transaction is never cut: its output is read on to its end.
            Log(3) << "DEBUG: the RPM transaction is not signalled; waiting for its end because "
                      "Vellomark Installer was canceled by user.\n";
            reportWaitForPackageManager();
            cancelled = true;
        }
        bool gotData = false;
        if (pipeOpen) pipeOpen = drainPipe(fd, gotData);
        // A child that has ended is judged after a look at the pipe that gave
        // nothing; a process it left holding the pipe cannot keep us here.
        if (child.reaped() && !gotData) break;
        pollfd waitFor[2];
        nfds_t count = 0;
        if (pipeOpen) waitFor[count++] = pollfd{fd, POLLIN, 0};
        if (child.exitFd() >= 0) waitFor[count++] = pollfd{child.exitFd(), POLLIN, 0};
        ::poll(waitFor, count, child.exitFd() >= 0 || pipeOpen ? pollIntervalMs : 20);
    }
    output.reset();
    const int status = child.status();

    // A cancelled run ends as the cancel unless the transaction finished its
    // work: then the group is installed, and the next check point raises.
    if (cancelled && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) Progress::checkInterrupt();
    if (WIFSIGNALED(status)) throw error(4, 1, 2, 2) << Messages::getMessage("err_rpmtrans_sig");
    if (WEXITSTATUS(status) != 0)
        throw error(6, 1, 3, 3) << Messages::getMessage("err_rpmtrans_failed");
    Log(1) << "Installation with rpm transaction OK" << std::endl;
}
