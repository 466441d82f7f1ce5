// The installation back end of Debian and Ubuntu: apt-get resolves the
// dependencies itself. A dry run over the packages of the checked components
// gives the full set apt-get would install or remove, which becomes the
// install list; the installation is one apt-get command between the "prep" and
// "post" bootstrap actions, with debconf answers preset for the Java packages.
// Packages come from the APT sources that the APT configurator wrote.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/checked_pointer.h"
#include "installers/installer.h"
#include "sys/command_line.h"

class DebianAPTConfigurator;

class InstallDeb : public Installer {
public:
    static constexpr const char* aptGetPath = "/usr/bin/apt-get";
    // The Debian frontend and options of every apt-get command, as the log
    // shows them; the words are handed to apt-get one by one, without a
    // shell. (APT 1.1 and later refuse --list-cleanup outside "update"; it is
    // given as the configuration value it stands for.)
    static constexpr const char* aptGetPrefix =
        "DEBIAN_FRONTEND=noninteractive LANG=C apt-get --assume-yes --show-upgraded --purge "
        "-o APT::Get::List-Cleanup=true --no-reinstall -o Dpkg::options::=--force-confdef "
        "-o Dpkg::options::=--force-confold -o APT::Get::AllowUnauthenticated=true";
    // The packages whose license questions are answered beforehand.
    static const std::vector<std::string> javaPackages;
    static constexpr const char* debconfAnswers =
        "j2re1.4 j2re1.4/license boolean true\n"
        "j2sdk1.4 j2sdk1.4/license boolean true\n"
        "sun-java5-jre shared/accepted-sun-dlj-v1-1 boolean true\n"
        "\n";

    // Raises "err_deb_initobj" when the configurator is not the APT one and
    // "err_no_apt" when /usr/bin/apt-get is missing.
    InstallDeb(Repository* repository, ComponentManager* componentManager,
               SystemSpecificConfigurator* configurator);
    ~InstallDeb() override;

    // The bootstrapper packages and the packages of the checked components,
    // completed by apt-get's dry run. Called once: a second call is an
    // internal error. A failed dry run raises "err_installation_stopped" after
    // the details went to the log.
    const cpkgs_t& resolveAll() override;
    // Warns about directories without enough free space.
    void checkDiskSpace() override;
    // PREP (unless systemOnly), the apt-get run, POST (unless systemOnly). An
    // empty install list only says so, after PREP.
    void install(bool systemOnly) override;
    // One apt-get install over the package words of `list`. apt-get's success
    // counts only when dpkg then has every package fully installed; otherwise
    // `error` (6, 1, 3, 3) names what to run.
    void installPackages(const cpkgs_t& list, bool systemOnly) override;

    // apt-get with the Debian frontend and the options of every run.
    static CommandLine aptGet();
    // The command prefix with the target release of the base component's
    // build ("-t" and the release name followed by '*').
    CommandLine getAptGetCommand() const;
    // The words naming `list` on an apt-get command line: product packages
    // ('b') as name=version (left out with `systemOnly`), dummy removers as
    // the name they remove, others by name. Raises `error` (1, 1, 1, 3) for a
    // name or version outside Debian's syntax.
    std::vector<std::string> getPackageNames(const cpkgs_t& list, bool systemOnly) const;
    // Whether a package of `list` is one of the Java packages.
    static bool needJavaSelections(const cpkgs_t& list);
    // Loads the Java answers into debconf from a private temporary file.
    void presetJavaSelections();

    checked_pointer<DebianAPTConfigurator> apt_configurator;

private:
    // The packages the dry run added; they live as long as the install list.
    std::vector<std::unique_ptr<Package>> resolved;
};
