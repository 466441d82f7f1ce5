// One transaction of the RPM library over the running system: install elements
// from package files and erase elements by name, checked, ordered and run as a
// whole. The installer uses it for a group that removes packages and installs
// others at once, which no single rpm command line can express; the
// transaction runs in a child process whose output the installer copies into
// the log (runRpmTransactionInChild).
#pragma once

#include <rpm/rpmtypes.h>

#include <functional>
#include <list>
#include <string>

class Package;

class RpmTransaction {
public:
    // The catalogue texts of the transaction's errors, looked up in the
    // installer process: the child that runs a transaction must not take the
    // catalogue's lock, which another thread may have held at the fork.
    struct Texts {
        Texts();  // from the current catalogue
        std::string readConfig, dbOpen, pkgOpen, pkgRead, pkgAdd, check, run;
    };

    // Reads the library configuration, creates the transaction set for the
    // running system and opens the RPM database read-write. Raises
    // "err_rpm_read_config" or "err_rpmdb_open" (4, 1, 1, 2).
    explicit RpmTransaction(const Texts& texts = Texts());
    // Releases the problem set and frees the set, which closes the database.
    ~RpmTransaction();
    RpmTransaction(const RpmTransaction&) = delete;
    RpmTransaction& operator=(const RpmTransaction&) = delete;

    // Adds an install element in upgrade mode from the package's file (its
    // downloaded path). A remover is refused (3, 1, 2, 3); a file that cannot
    // be opened raises "err_pkgopen" (4, 1, 2, 2), a header that cannot be
    // read (other than for a missing or untrusted key) "err_pkgread_rpmts",
    // and a refused element "err_pkg_instadd" (both 4, 1, 1, 2).
    void add(const Package& package);
    // Adds an erase element for every installed package that `name` selects
    // (name, name-version or name-version-release). A refused element is
    // reported on standard error and skipped; nothing matching is no error.
    void remove(const std::string& name);
    // Checks the dependencies of the set and orders it. Problems are printed
    // on standard error and raise "err_rpmtrans_check" (5, 1, 1, 3); an
    // ordering failure is only a warning there.
    void check();
    // Runs the transaction with the library's progress printer on standard
    // output. A failure prints the problems on standard error and raises
    // "err_rpmtrans_err" (6, 1, 3, 3).
    void run();

private:
    void freeProblems();

    Texts texts;
    rpmts ts = nullptr;
    rpmps problems = nullptr;
    // The file names given to the library as element keys; the progress
    // printer opens the files by them while the transaction runs, so their
    // addresses must stay put.
    std::list<std::string> keys;
};

// Runs one transaction in a forked child process. The child makes a
// RpmTransaction, lets `fill` add its elements, checks, writes "Committing
// changes..." and runs it, then ends with exit status 0, or with 1 after
// writing "ERROR: " and the error's messages when anything raised. Its
// standard output and error reach the log at level 0 as they come. The child
// is a package transaction (RunKind): a cancel pending before the fork raises
// "user_canceled" at once; a cancel while it runs sends it no signal, tells
// the user that the run waits for the package manager's current step, and
// raises "user_canceled" once the child has ended, unless it installed the
// group. Otherwise raises "err_rpmtrans_pipe", "err_rpmtrans_noblock",
// "err_rpmtrans_fork" (4, 1, 1, 2), "err_rpmtrans_read" (4, 1, 3, 2),
// "err_rpmtrans_sig" (4, 1, 2, 2) for a child ended by a signal and
// "err_rpmtrans_failed" (6, 1, 3, 3) for a non-zero exit status. No child is
// left behind on any path.
//
// `fill` runs in the child: it must not log or take locks of the installer.
void runRpmTransactionInChild(const std::function<void(RpmTransaction&)>& fill);
