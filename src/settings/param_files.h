// Setting values in and out: from an option map into the settings, from the
// settings into the answers file of the next run, and into the export files
// that the products read while they are installed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "settings/param_manager.h"
#include "sys/saved_answers.h"

// Sets each setting that the option map holds a value for; read-only,
// static-text and hidden settings keep their state. A refused value is
// counted and the walk goes on.
class ParamManager::ParamLoader : public ParamManager::Visitor {
public:
    // The map is not copied: it must outlive the loader.
    explicit ParamLoader(const OptionMap& options) : options(&options) {}
    explicit ParamLoader(OptionMap&&) = delete;
    void visit(const std::shared_ptr<Param>& setting) override;
    int getRefused() const { return refused; }

private:
    const OptionMap* options;
    int refused = 0;
};

// Gathers, per product, the settings whose values are kept for the next run:
// regular settings with a value of their own, never a secret.
class ParamManager::ParamFileSaver : public ParamManager::Visitor {
public:
    using Saved = std::map<std::string, std::vector<std::shared_ptr<Param>>>;

    void visit(const std::shared_ptr<Param>& setting) override;
    const Saved& getSaved() const { return saved; }

    // The answers file's content: for each product, this run's values in the
    // order of the walk. The file is written anew, so it then holds the
    // answers of this run's checked components alone.
    SavedAnswers getAnswers() const;

private:
    Saved saved;
};

// Gathers the values of the selected components per product, for the file
// that the product's build names, and writes the files.
class ParamManager::ParamFileExport : public ParamManager::Visitor {
public:
    struct file_t {
        file_t(const std::string& key, const std::string& path) : key(key), path(path) {}

        std::string key;   // product id
        std::string path;  // "parameters_file" of the first component met
        std::string text;  // the lines gathered
        bool secret = false;
    };

    void visit(const std::shared_ptr<Param>& setting) override;

    // Replaces each file as a whole: mode 0600 when it holds a secret, else
    // 0666 less the umask; a missing directory is made first. Each path
    // written is added to `written` (once). Raises `error` at the first file
    // that cannot be written, or whose path is not a regular file.
    void writeFiles(std::vector<std::string>& written) const;
    // The paths of the files, in the order they were first met.
    std::vector<std::string> getFileNames() const;

private:
    std::vector<std::shared_ptr<file_t>> files;
};
