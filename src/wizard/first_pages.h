// The first three pages of the console wizard: the welcome, the products
// source with the download directory, and the HTTP proxy. The source and proxy
// pages edit what they hold at once; the wizard takes it over only when the
// page returns NEXT.
#pragma once

#include <string>

#include "dialogs/dialog.h"
#include "dialogs/text_dialog.h"
#include "sys/downloader.h"
#include "sys/source_url.h"

class DlgHello : public Dialog {};

class DlgSource : public Dialog {
public:
    SourceUrl source;       // the products source, always normalised
    std::string targetDir;  // where downloaded files are stored
};

class DlgProxy : public Dialog {
public:
    Downloader::Proxy proxy;  // an empty host means no proxy, an empty user no authentication
};

// N next, Q quit; there is no way back from the first page.
class TextDlgHello : public DlgHello, private TextDialog {
public:
    int show() override;
    void printPage();
};

// N, P, Q; S changes the source, T the download directory.
class TextDlgSource : public DlgSource, private TextDialog {
public:
    TextDlgSource(const std::string& sourceText, const std::string& target);
    int show() override;
    void printPage();
    void changeSource();
    void changeTarget();
};

// N, P, Q; S sets the proxy host and port, A the user and password.
class TextDlgProxy : public DlgProxy, private TextDialog {
public:
    explicit TextDlgProxy(const Downloader::Proxy& settings) { proxy = settings; }
    int show() override;
    void printPage();
    void changeHost();
    void changeAuth();
};
