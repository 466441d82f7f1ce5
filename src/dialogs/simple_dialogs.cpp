/*
 * Runs the four simple console questions on top of TextDialog's readers: each show() writes its
 * text, reads through the inherited helpers and maps the input to YES, NO or DONE. Both yes/no
 * dialogs loop until an accepted answer, writing "wizard_listed_only" after each refusal.
 */
#include "dialogs/simple_dialogs.h"

#include <iostream>

#include "core/messages.h"

void TextDlgYesNo::printQuestion() {
    std::cout << "\n" << text << "\n\n" << Messages::getMessage("yesno_bottom") << std::flush;
}

int TextDlgYesNo::show() {
    for (;;) {
        printQuestion();
        // With ' ' as the default, Enter alone gives a letter that is neither Y nor N, so an empty
        // line is refused; a number, whose letter is 0, is refused too.
        const Choice choice = readChoice(' ');
        if (choice.letter == 'N') return NO;
        if (choice.letter == 'Y') return YES;
        showMessage(Messages::getMessage("wizard_listed_only"));
    }
}

void TextDlgStrongYesNo::printQuestion() { std::cout << "\n" << text << "\n"; }

int TextDlgStrongYesNo::show() {
    printQuestion();
    for (;;) {
        const std::string answer = askString(Messages::getMessage("strong_yesno_bottom"), "N");
        if (answer == "Yes") return YES;
        if (answer == "n" || answer == "N" || answer == "No" || answer == "no") return NO;
        std::cout << Messages::getMessage("wizard_listed_only") << "\n";
    }
}

int TextDlgMessage::show() {
    showMessage(text);
    return DONE;
}

int TextDlgPrompt::show() {
    answer = askString(text, defaultValue);
    return DONE;
}
