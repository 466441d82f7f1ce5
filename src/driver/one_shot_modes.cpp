#include "driver/one_shot_modes.h"

#include <tinyxml.h>

#include <iostream>

#include "core/error.h"
#include "core/lock.h"
#include "core/messages.h"
#include "driver/add_source_reporters.h"
#include "driver/build_identity.h"
#include "driver/program.h"
#include "driver/status_reporter.h"
#include "driver/web_secret.h"
#include "sys/exec_cmd.h"
#include "sys/host_utils.h"
#include "sys/options.h"

namespace driver {

void runOneShotMode(int mode) {
    switch (mode) {
        case Options::MODE_SERVICE:
            launchService();
        case Options::MODE_VERSION:
            showVersion();
        case Options::MODE_HELP:
            showUsage();
        case Options::MODE_SHOW_SOURCE_TYPES:
            showAdditionalSourceTypes();
        case Options::MODE_SHOW_SOURCES:
            showAdditionalSources();
        case Options::MODE_QUERY_STATUS:
            queryStatus();
        default:
            return;
    }
}

void showVersion() {
    std::cout << Messages::getMessage("Yarrowby") << " " << build_identity::version << " (built on "
              << build_identity::buildTime << ")" << std::endl;
    exitWithSuccess();
}

void showUsage() {
    std::cout << Messages::getMessage("usage10") << Messages::getMessage("usage20")
              << Messages::getMessage("usage30") << std::flush;
    exitWithSuccess();
}

void showAdditionalSourceTypes() {
    AddSourceTypesReporter().put(std::cout);
    std::cout.flush();
    exitWithSuccess();
}

void showAdditionalSources() {
    AddSourcesReporter(&Options::instance().additionalSources).put(std::cout);
    std::cout.flush();
    exitWithSuccess();
}

void queryStatus() {
    if (Lock::test(0) != 0)
        StatusReporter(Reporter::busy, Messages::getMessage("status_locked_by_another"))
            .put(std::cout);
    else
        StatusReporter(Reporter::ok, Messages::getMessage("status_not_locked")).put(std::cout);
    exitWithSuccess();
}

void launchService() {
    if (Lock::test(0) != 0) {
        StatusReporter(Reporter::busy, Messages::getMessage("status_busy")).put(std::cout);
        exitWithSuccess();
    }
    generateWebSecret();
    // The copy gets every argument but the proxy password, which every
    // process listing would show: it takes it from its environment, as a
    // restarted installer does, whether it came from the command line, the
    // environment or the rc file (an empty one overrides the rc file there as
    // it did here).
    setEnv(Options::proxyPasswordVariable, Options::instance().proxyPassword);
    // Every argument is quoted for the shell, so nothing in them is expanded.
    launchCommand(Options::getQuotedCommandLine() +
                  " --web-interface --with-ssl --disable-browser");
    unsetEnv(Options::proxyPasswordVariable);
    sleepSeconds(1);
    const std::string token = getEnv(webSecretVariable);
    const std::string& launched = Messages::getMessage("status_daemon_launched");
    if (Reporter::xml_output) {
        TiXmlElement data("data");
        data.SetAttribute("secret", token);
        Reporter(Reporter::ok, launched, "").putXml(std::cout, &data);
    } else {
        std::cout << launched << "\n"
                  << "Secret: " << token << std::flush;
    }
    exitWithSuccess();
}

void installPackages() { throw error() << "Not implement yet"; }

}  // namespace driver
