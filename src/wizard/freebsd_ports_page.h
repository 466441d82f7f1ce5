// The FreeBSD ports page: where the ports collection comes from and where it
// is unpacked, where the ports' distribution files are fetched, and whether
// and from which server the collection is updated with cvsup. Shown only with
// the FreeBSD ports configurator, which takes the edited values back. Values
// are taken as typed, without checks.
#pragma once

#include <string>

#include "dialogs/dialog.h"
#include "dialogs/text_dialog.h"

class DlgFreeBSDPorts : public Dialog {
public:
    // The "U" choice: whether to update the collection and from which host.
    void askPortsUpdate();

    std::string portsTarball;  // URL or path of the ports tarball; empty: none
    std::string portsDir;      // where the tarball is unpacked (not edited here)
    std::string distfiles;     // blank-separated locations; empty: the default sites
    std::string cvsupHost;     // the cvsup server; empty: no update
};

// Whether "/usr/local/etc/supfile" exists and is not a directory.
bool supfileExists();

class TextDlgFreeBSDPorts : public DlgFreeBSDPorts, private TextDialog {
public:
    TextDlgFreeBSDPorts(const std::string& tarball, const std::string& dir,
                        const std::string& sites, const std::string& host);
    int show() override;
    void draw();
    void askPortsTarball();
    void askDistfiles();
};
