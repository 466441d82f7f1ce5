/*
 * Draws the disk-space page and reads letters until the user goes on, back or out; any other input
 * brings a reminder and a redraw.
 */
#include "wizard/disk_space_page.h"

#include <iomanip>
#include <iostream>

#include "core/messages.h"
#include "sys/host_utils.h"

namespace {

const std::string& msg(const char* key) { return Messages::getMessage(key); }

// Prints kilobytes as megabytes with two decimals: 1536 gives 1.50 and 512 gives 0.50.
void megabytes(std::uint64_t kb) {
    std::cout << std::fixed << std::setprecision(2) << static_cast<double>(kb) * (1.0 / 1024)
              << std::defaultfloat;
}

}  // namespace

DlgDiskSpace::DlgDiskSpace(const std::string& directory, std::uint64_t requiredKb)
    : requiredKb(requiredKb), availableKb(getFreeDiskSpace(directory)), directory(directory) {}

void TextDlgDiskSpace::draw() {
    printHeader(msg("diskspace_page_hdr"));
    std::cout << msg("diskspace_page_body1") << directory << "'.\n\n"
              << msg("diskspace_page_body2");
    // A need of 0 prints as unknown, and hasEnoughSpace then holds whenever any space is free.
    if (requiredKb != 0) {
        megabytes(requiredKb);
        std::cout << " Mb.\n\n";
    } else {
        std::cout << "unknown.\n\n";
    }
    std::cout << msg("diskspace_page_body3");
    megabytes(availableKb);
    std::cout << " Mb.\n\n"
              << "\n"
              << std::flush << msg("diskspace_page_bottom") << std::flush;
}

int TextDlgDiskSpace::show() {
    draw();
    for (;;) {
        const Choice choice = readChoice('N');
        const char letter = choice.isNumber ? '\0' : choice.letter;
        if (letter == 'N') {
            // 'N' with too little space only redraws the page, so just 'P' or 'Q' can leave it.
            if (hasEnoughSpace()) return NEXT;
        } else if (letter == 'P') {
            return BACK;
        } else if (letter == 'Q') {
            return QUIT;
        } else {
            showMessage(msg("wizard_listed_only"));
        }
        draw();
    }
}
