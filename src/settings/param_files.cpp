/*
 * Moves setting values between the settings and the outside. The manager walks its settings with a
 * visitor: ParamLoader sets values from the option map, ParamFileSaver gathers values for the
 * answers file, and ParamFileExport gathers lines per product and writes them to files. The
 * destructor saves the answers and removes the exported files, so those files last only as long as
 * the manager. Secret values are masked in the log and make their export file mode 0600.
 */
#include "settings/param_files.h"

#include <algorithm>
#include <exception>
#include <ostream>
#include <utility>

#include "catalog/build.h"
#include "components/yb_component.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/replacement_file.h"
#include "settings/param_kind_visitor.h"
#include "sys/host_utils.h"
#include "sys/options.h"

namespace {

// What the log shows instead of a secret value.
const char* const hiddenValue = "********";

// Static-text and hidden settings set the flag; the last handler takes every other kind. These two
// kinds accept any value, so they are neither loaded from options nor saved.
bool takesAnyValue(const Param& setting) {
    bool any = false;
    visitParamKind(
        setting, [&](const ParamStatic&) { any = true; }, [&](const ParamHidden&) { any = true; },
        [](const Param&) {});
    return any;
}

// Whether the value may be written to the answers file at all.
bool mayBeSaved(const Param& setting) {
    return !takesAnyValue(setting) && setting.getBehaviour() == Param::BEHAVIOUR_REGULAR &&
           !setting.holdsSecret();
}

}  // namespace

// Saving and each removal catch and log their own errors, so the destructor does not throw and one
// failed removal does not stop the others. current is cleared only when it still points to this
// manager.
ParamManager::~ParamManager() {
    try {
        saveParams();
    } catch (const error& e) {
        Log(0) << "ERROR: " << e.get_messages();
    } catch (const std::exception& e) {
        Log(0) << "ERROR: " << e.what() << "\n";
    }
    for (const auto& path : exportedFiles) {
        try {
            fileops::remove(path);
        } catch (const error& e) {
            Log(0) << "ERROR: " << e.get_messages();
        } catch (const std::exception& e) {
            Log(0) << "ERROR: " << e.what() << "\n";
        }
    }
    if (current == this) current = nullptr;
}

void ParamManager::loadParams() {
    ParamLoader loader(Options::instance().settings);
    accept(loader, nullptr, false);
}

// exportedFiles gathers the paths over every call, and writeFiles adds each path only once, so the
// destructor removes each file once.
void ParamManager::exportParams() {
    ParamFileExport exporter;
    accept(exporter, nullptr, true);
    exporter.writeFiles(exportedFiles);
}

// saveAnswersFile is called even when nothing was gathered.
void ParamManager::saveParams() {
    ParamFileSaver saver;
    accept(saver, nullptr, true);
    if (saver.getSaved().empty())
        Log(3) << "ParamManager::ParamFileSaver::~ParamFileSaver: nothing to dump\n";
    saveAnswersFile(saver.getAnswers());
}

void ParamManager::ParamLoader::visit(const std::shared_ptr<Param>& setting) {
    Log(3) << "ParamManager::ParamLoader::visit: entry\n";
    // Only the first component's product is looked up. For example, options["prod"]["port"] =
    // "8080" offers "8080" to setting "port" whose first component has product "prod". A missing
    // product or id leaves the setting as it is.
    if (takesAnyValue(*setting)) return;
    const std::string product = setting->getComponents().front()->getProductId();
    if (product.empty()) throw error(3, 1, 1, 3) << internalErrorText("ParamManager", 475) << ".";
    auto productValues = options->find(product);
    if (productValues == options->end()) return;
    auto entry = productValues->second.find(setting->getId());
    if (entry == productValues->second.end()) return;
    const std::string& shown = setting->holdsSecret() ? hiddenValue : entry->second;
    // A read-only setting is skipped without counting as refused; only a value that validation
    // rejects raises the count.
    if (setting->is_readonly()) {
        Log(2) << "DEBUG: ParamLoader: skip of set read-only option: [" << product << "]["
               << setting->getId() << "]=" << escapedForLog(shown) << "\n";
        return;
    }
    Log(2) << "DEBUG: ParamLoader: set component from option: [" << product << "]["
           << setting->getId() << "]=" << escapedForLog(shown) << "\n";
    if (!setting->setValue(entry->second)) {
        Log(3) << "DEBUG: ParamLoader: Set param error: "
               << escapedForLog(setting->getRefusalText()) << "\n";
        ++refused;
    }
}

void ParamManager::ParamFileSaver::visit(const std::shared_ptr<Param>& setting) {
    // Param::isDefined is called without virtual dispatch, so a branched setting's own accepted
    // value is saved even when its selected children are undefined.
    if (!mayBeSaved(*setting) || !setting->Param::isDefined()) return;
    const std::string product = setting->getComponents().front()->getProductId();
    if (product.empty()) {
        Log(0) << "ERROR: ParamManager: param " << setting->getId() << " without product ID\n";
        return;
    }
    saved[product].push_back(setting);
}

SavedAnswers ParamManager::ParamFileSaver::getAnswers() const {
    SavedAnswers answers;
    // Products come out in ascending byte order of their ids, and settings in the order of the
    // walk.
    for (const auto& [product, list] : saved)
        for (const auto& setting : list)
            answers[product].emplace_back(setting->getId(), setting->getValue());
    return answers;
}

void ParamManager::ParamFileExport::visit(const std::shared_ptr<Param>& setting) {
    if (!setting->Param::isDefined()) return;
    const std::string quoted = quoteString(setting->getValue());
    // Components of the same product share one file, whose path comes from the first such
    // component met. The file turns secret once any secret value is added and stays so.
    for (const auto& component : setting->getComponents()) {
        const std::string product = component->getProductId();
        auto file = std::find_if(files.begin(), files.end(), [&product](const auto& candidate) {
            return candidate->key == product;
        });
        if (file == files.end())
            file = files.insert(files.end(), std::make_shared<file_t>(
                                                 product, component->getBuild()->parameters_file));
        Log(3) << "DEBUG: export to file param " << setting->getId() << "="
               << (setting->holdsSecret() ? hiddenValue : quoted) << "\n"
               << " file " << (*file)->path << "\n";
        (*file)->text += setting->getId() + "=" + quoted + "\n";
        if (setting->holdsSecret()) (*file)->secret = true;
    }
}

void ParamManager::ParamFileExport::writeFiles(std::vector<std::string>& written) const {
    for (const auto& file : files) {
        // A product whose build names no file is only logged; getFileNames still lists its empty
        // path.
        if (file->path.empty()) {
            Log(2) << "ParamManager: the build of product " << file->key
                   << " names no file for its setting values\n";
            continue;
        }
        if (fileops::exists(file->path) && !fileops::is_file(file->path))
            throw error(4, 1, 1, 2) << "can't rewrite non-regular file " << file->path;
        const std::string directory = fileops::dirname(file->path);
        if (!directory.empty() && !fileops::exists(directory)) fileops::create_directory(directory);
        // write and commit replace the file as a whole. A failure raises through the factory,
        // which names the target and the reason. Paths written earlier in the same call are
        // already in `written`, so they are still removed later.
        ReplacementFile output(
            file->path, file->secret ? 0600 : 0666,
            [](const std::string& target, const std::string& why) {
                return error(4, 1, 1, 2) << formatMessage("err_file_create", target) << ": " << why;
            });
        output.write(file->text);
        output.commit();
        Log(3) << "DEBUG: ParamManager::ParamFileExport wrote " << file->path << "\n";
        if (std::find(written.begin(), written.end(), file->path) == written.end())
            written.push_back(file->path);
    }
}

std::vector<std::string> ParamManager::ParamFileExport::getFileNames() const {
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file->path);
    return names;
}
