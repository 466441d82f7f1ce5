// The disk-space page: the download directory, the space the installation
// needs and the space free there. The wizard goes on only when the need is
// smaller than the free space; otherwise the user can only go back or quit.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/dialog.h"
#include "dialogs/text_dialog.h"

class DlgDiskSpace : public Dialog {
public:
    // Measures the free space of `directory` once, now.
    DlgDiskSpace(const std::string& directory, std::uint64_t requiredKb);

    // requiredKb < availableKb.
    bool hasEnoughSpace() const { return requiredKb < availableKb; }

    std::uint64_t requiredKb;   // 0: unknown
    std::uint64_t availableKb;  // 0 when the file system cannot be queried
    std::string directory;
};

class TextDlgDiskSpace : public DlgDiskSpace, private TextDialog {
public:
    using DlgDiskSpace::DlgDiskSpace;
    int show() override;
    void draw();
};
