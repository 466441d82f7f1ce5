/*
 * Asks on the console; only a YES answer gives true, and a value always comes back.
 */
#include "wizard/console_questions.h"

#include "dialogs/simple_dialogs.h"
#include "wizard/text_dlg_maker.h"

std::optional<bool> ConsoleQuestions::strongYesNo(const std::string& question) {
    return TextDlgMaker().makeStrongYesNo(question)->show() == Dialog::YES;
}
