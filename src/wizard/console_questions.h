// The console wizard's answerer of the back ends' questions: each is put on
// the terminal as a question in passing, below what the page showed.
#pragma once

#include "installers/backend_questions.h"

class ConsoleQuestions : public BackendQuestions {
public:
    std::optional<bool> strongYesNo(const std::string& question) override;
};
