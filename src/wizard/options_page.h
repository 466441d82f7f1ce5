// The settings page: how many of the selected components need settings and
// how many have them defined, then a question pass over every setting of the
// selected components, component by component, each answer validated and
// asked again until accepted; after each component the user may accept its
// values or enter them again. Passwords are read hidden and never shown.
#pragma once

#include <memory>

#include "common/checked_pointer.h"
#include "dialogs/dialog.h"
#include "dialogs/text_dialog.h"
#include "settings/param_manager.h"

class YbComponent;

class DlgOptions : public Dialog {
public:
    explicit DlgOptions(ParamManager* settings) : paramManager(settings) {}

    checked_pointer<ParamManager> paramManager;  // not owned
};

class TextDlgOptions : public DlgOptions, private TextDialog {
public:
    // One question pass over the settings of the checked components.
    class Asker : public ParamManager::Visitor, private TextDialog {
    public:
        explicit Asker(bool undefinedOnly) : undefinedOnly(undefinedOnly) {}
        void visit(const std::shared_ptr<Param>& setting) override;
        void end() override;
        // Asks until the setting accepts an answer (or sets what it takes).
        void ask(Param& setting);
        // Accept the current component's values (N) or enter them again (R).
        void confirmComponent();

        YbComponent* currentComponent = nullptr;
        int componentNumber = 0;
        std::shared_ptr<Param> restartSetting;  // the current component's first setting asked
        bool redo = false;
        bool undefinedOnly;
        // Entered again with R in a pass over the undefined settings: its
        // settings are asked in full, though defined a moment ago.
        YbComponent* redoComponent = nullptr;
    };

    using DlgOptions::DlgOptions;
    int show() override;
    // Draws the summary and sets `mode`: 0 all defined, 1 none, 2 some.
    void draw();
    int askAll(bool undefinedOnly);

    int mode = 1;
};
