/*
 * Shows how many selected components have settings and how many of them are defined, then runs
 * question passes through Asker, a visitor that ParamManager::accept walks over the settings.
 * Asker groups consecutive settings by their first owning component and asks each one. When the
 * component changes, and at the end of the walk, it asks the user to accept that component's
 * values or enter them again. An R sets redo, and askAll then repeats the walk, passing the first
 * setting asked for that component, until a pass ends without redo.
 */
#include "wizard/options_page.h"

#include <iostream>

#include "components/yb_component.h"
#include "core/messages.h"
#include "settings/param_kind_visitor.h"

namespace {

const std::string& msg(const char* key) { return Messages::getMessage(key); }

}  // namespace

void TextDlgOptions::draw() {
    printHeader(msg("options_page_hdr"));
    const int withSettings = paramManager->countComponentsWithParams();
    const int defined = paramManager->countComponentsWithDefinedParams();
    std::cout << withSettings << msg("options_page_body1");
    // None defined gives mode 1, where N asks everything. All defined gives mode 0, where N skips
    // the questions and R or U ask everything. A mix gives mode 2, where U asks only the undefined
    // settings and N asks everything.
    if (defined == 0) {
        std::cout << msg("options_page_body3") << "\n" << msg("options_page_bottom");
        mode = 1;
    } else if (defined == withSettings) {
        std::cout << msg("options_page_body4") << "\n" << msg("options_page_bottom3");
        mode = 0;
    } else {
        std::cout << formatMessage("options_page_body2", withSettings - defined)
                  << msg("options_page_bottom2");
        mode = 2;
    }
    std::cout << std::flush;
}

int TextDlgOptions::show() {
    draw();
    for (;;) {
        const Choice choice = readChoice('N');
        const char letter = choice.isNumber ? '\0' : choice.letter;
        // askAll always returns NEXT, so any question pass also moves the wizard on.
        if (letter == 'N') return mode == 0 ? NEXT : askAll(false);
        if (letter == 'R' && mode == 0) return askAll(false);
        if (letter == 'U' && mode == 0) return askAll(false);
        if (letter == 'U' && mode == 2) return askAll(true);
        if (letter == 'L') return BACK;
        if (letter == 'Q') return QUIT;
        showMessage(msg("wizard_listed_only"));
        draw();
    }
}

int TextDlgOptions::askAll(bool undefinedOnly) {
    Asker asker(undefinedOnly);
    do {
        // Each pass resets the numbering and the current component, so a redone component is
        // announced again from 1.
        asker.componentNumber = 0;
        asker.currentComponent = nullptr;
        asker.redo = false;
        paramManager->accept(asker, asker.restartSetting, true);
        // At a redo, currentComponent is the component that was just refused, and restartSetting
        // still holds its first setting asked, for the next accept.
        if (asker.redo) asker.redoComponent = asker.currentComponent;
    } while (asker.redo);
    return NEXT;
}

void TextDlgOptions::Asker::visit(const std::shared_ptr<Param>& setting) {
    // Once redo is set, the rest of the pass does nothing; read-only settings are never asked.
    if (redo || setting->is_readonly()) return;
    const Param::Components& owners = setting->getComponents();
    const checked_pointer<YbComponent> owner =
        owners.empty() ? checked_pointer<YbComponent>() : owners.front();
    // In an undefined-only pass, defined settings are skipped, except those of a component the
    // user chose to enter again.
    if (undefinedOnly && setting->isDefined() && owner.ptr != redoComponent) return;
    YbComponent* component = &*owner;
    if (component != currentComponent) {
        // The previous component is confirmed before the first question of the next one; an R
        // stops here without asking.
        if (currentComponent) {
            confirmComponent();
            if (redo) return;
        }
        ++componentNumber;
        currentComponent = component;
        restartSetting = setting;
        std::cout << "\n\n" << componentNumber << ") Component: " << component->name << "\n\n";
    }
    ask(*setting);
}

void TextDlgOptions::Asker::end() {
    // Confirms the last component, unless a redo already cut the pass short.
    if (!redo) confirmComponent();
}

void TextDlgOptions::Asker::ask(Param& setting) {
    std::string offered;
    // The value offered is the current value, else the default, else empty.
    if (setting.isDefined())
        offered = setting.getValue();
    else if (setting.hasDefaultValue())
        offered = setting.getDefault();
    // setValue returning false prints the refusal text and reads again, so only an accepted answer
    // leaves.
    auto untilAccepted = [&](auto read) {
        for (;;) {
            if (setting.setValue(read())) return;
            std::cout << setting.getRefusalText() << "\n";
        }
    };
    visitParamKind(
        setting,
        [&](const ParamEnum& choice) {
            std::cout << setting.getDescription() << "\n";
            const auto& choices = choice.getChoices();
            // An offered value that matches no choice offers item 1. For choices a, b, c with "b"
            // offered, the offer is 2, and N picks it.
            int offeredItem = 1;
            for (std::size_t i = 0; i < choices.size(); ++i) {
                std::cout << "  " << i + 1 << ") " << choices[i].second << "\n";
                if (choices[i].first == offered) offeredItem = static_cast<int>(i) + 1;
            }
            // A choice without choices cannot be answered: it keeps its value.
            if (choices.empty()) return;
            for (;;) {
                std::cout << formatMessage("options_page_body7", offeredItem) << std::flush;
                const Choice answer = readChoice('N');
                int item = 0;
                // Numbers outside 1..size and letters other than N print the message and ask
                // again.
                if (answer.isNumber && answer.number >= 1 &&
                    answer.number <= static_cast<int>(choices.size()))
                    item = answer.number;
                else if (!answer.isNumber && answer.letter == 'N')
                    item = offeredItem;
                if (item != 0) {
                    setting.setValue(choices[item - 1].first);
                    return;
                }
                showMessage(msg("wizard_listed_only"));
            }
        },
        [&](const ParamBool&) {
            std::cout << setting.getDescription() << "\n";
            // The stored "true" and "false" are offered as "yes" and "no"; what is typed goes to
            // setValue as typed.
            const std::string shown = offered == "true"    ? "yes"
                                      : offered == "false" ? "no"
                                                           : offered;
            untilAccepted([&] { return askString(setting.getName(), shown); });
        },
        [&](const SubParams&) {
            std::cout << "\n\n --- " << setting.getDescription() << " ---\n\n";
        },
        [&](const ParamPassword&) {
            std::cout << setting.getDescription() << "\n";
            untilAccepted([&] { return askPassword(setting.getName(), offered); });
        },
        [&](const ParamStatic&) {
            // A static setting is shown and set to its default without a question.
            const std::string value = setting.getDefault();
            std::cout << "\n"
                      << setting.getDescription() << "\n"
                      << setting.getName() << ": " << value << "\n\n";
            setting.setValue(value);
        },
        [&](const ParamHidden&) { setting.setValue(setting.getDefault()); },
        [&](const Param&) {
            // Any other kind is asked as a plain string.
            std::cout << setting.getDescription() << "\n";
            untilAccepted([&] { return askString(setting.getName(), offered); });
        });
}

void TextDlgOptions::Asker::confirmComponent() {
    // Only N or R leave this loop; any other input repeats the question.
    while (currentComponent) {
        std::cout << formatMessage("options_page_body5", currentComponent->name) << std::flush;
        const Choice answer = readChoice('N');
        if (!answer.isNumber && answer.letter == 'N') return;
        if (!answer.isNumber && answer.letter == 'R') {
            redo = true;
            return;
        }
        showMessage(msg("wizard_listed_only"));
    }
}
