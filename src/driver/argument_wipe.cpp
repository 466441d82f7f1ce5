// Overwriting the proxy password in the process's own argument strings.
#include "driver/argument_wipe.h"

#include <cstring>
#include <string>
#include <vector>

#include "sys/options.h"

namespace {

void wipe(char* text) {
    for (char* c = text; *c; ++c) *c = '*';
}

}  // namespace

void hideProxyPasswordArgument(int argc, char** argv) {
    // A null argv returns before the copy is made, so a later call with the real argv still makes
    // it.
    if (!argv) return;
    // Never freed: Options::programArgv points into them until the process ends.
    static std::vector<std::string>* copies = nullptr;
    static std::vector<char*>* pointers = nullptr;
    // Only the first call copies, so the copy keeps the password as it was before any wipe; later
    // calls only wipe the originals again.
    if (!copies) {
        copies = new std::vector<std::string>;
        pointers = new std::vector<char*>;
        for (int i = 0; i < argc && argv[i]; ++i) copies->emplace_back(argv[i]);
        for (auto& copy : *copies) pointers->push_back(copy.data());
        pointers->push_back(nullptr);
        Options::programArgc = static_cast<int>(copies->size());
        Options::programArgv = pointers->data();
    }
    // Starts at 1 to skip the program name; without '=' the next argument is starred and skipped,
    // so it is never tested as an option itself.
    for (int i = 1; i < argc && argv[i]; ++i) {
        if (std::strcmp(argv[i], "--") == 0) break;
        if (!Options::isProxyPasswordArgument(argv[i])) continue;
        if (char* equals = std::strchr(argv[i], '=')) {
            wipe(equals + 1);
        } else if (i + 1 < argc && argv[i + 1]) {
            wipe(argv[++i]);
        }
    }
}
