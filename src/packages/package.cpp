// The package base class: construction from texts, file names and build
// descriptions, the dependency lists, printing and the package file's data.
#include "packages/package.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/deb_package.h"
#include "packages/object_pool.h"
#include "packages/rpm_package.h"
#include "packages/std_package.h"
#include "packages/string_pool.h"
#include "sys/host_utils.h"
#include "sys/md5.h"

namespace {

Dependency* entryAt(const std::vector<Dependency*>& list, unsigned i) {
    return i < list.size() ? list[i] : nullptr;
}

}  // namespace

Package::Package(const std::string& name, const std::string& versionText)
    : name(StringPool::intern(name.c_str())), arch(StringPool::empty()) {
    version.reset(new Version(versionText));
}

Package::Package(const std::string& name, Version* version)
    : name(StringPool::intern(name.c_str())), version(version), arch(StringPool::empty()) {}

Package::~Package() {
    for (auto* list : {&requiresList, &providesList, &conflictsList, &obsoletesList})
        for (Dependency* d : *list) delete d;
    delete selfProvide;
}

Package* Package::createFromFile(const std::string& name, const std::string& versionText,
                                 const std::string& fileName) {
    std::unique_ptr<Package> p;
    if (endsWith(fileName, ".rpm")) {
        p = std::make_unique<RPMPackage>(name, versionText);
    } else if (endsWith(fileName, ".deb")) {
        p = std::make_unique<DebPackage>(name, new DebVersion(versionText));
    } else if (endsWith(fileName, ".sh")) {
        p = std::make_unique<StdPackage>(name, versionText);
    } else {
        throw error(0, 0, 0, 0) << "Unable to create package object from file " << fileName;
    }
    p->fileName = fileName;
    return p.release();
}

Package* Package::createFromXml(const TiXmlElement* element) {
    auto attribute = [element](const char* attr) -> std::string {
        const char* value = element->Attribute(attr);
        if (!value) {
            Log(1) << "No '" << attr << "' attribute for tag 'package'" << std::endl;
            throw error(1, 1, 1, 3) << Messages::getMessage("err_bad_pkgtag");
        }
        return value;
    };
    std::string name = attribute("name");
    std::string file = attribute("file");
    std::string versionText = attribute("version");
    std::string release = attribute("release");
    if (!release.empty()) versionText += "-" + release;

    std::unique_ptr<Package> p(createFromFile(name, versionText, file));
    p->setArch(attribute("arch"));
    p->setMd5(attribute("md5").c_str());
    p->setBuildTime(attribute("buildtime").c_str());
    p->setSize(attribute("size").c_str());
    p->setType('n');
    return p.release();
}

void* Package::operator new(std::size_t size) { return ObjectPool::allocate(size); }

void Package::operator delete(void* p, std::size_t size) noexcept { ObjectPool::release(p, size); }

Version* Package::getVersion() const { return version.operator->(); }

bool Package::isProviding(const Dependency* d) const {
    for (Dependency* provide : providesList)
        if (d->matches(provide)) return true;
    return false;
}

void Package::readInfo() { throw error(0, 1, 1, 3) << Messages::getMessage("err_basepkg_noread"); }

Dependency* Package::createDependency(const char* text) {
    if (text[0] == '/') return new DependencyFile(text, 0, "", this);
    return new DependencyLogical(text, this);
}

void Package::addTo(std::vector<Dependency*>& list, const char* text) {
    if (!text || !*text) return;
    std::unique_ptr<Dependency> d(createDependency(text));
    list.push_back(d.get());
    d.release();
}

void Package::addRequires(const char* text) {
    if (text && Dependency::isIgnoredName(text)) return;
    addTo(requiresList, text);
}

void Package::addProvides(const char* text) { addTo(providesList, text); }
void Package::addConflicts(const char* text) { addTo(conflictsList, text); }
void Package::addObsoletes(const char* text) { addTo(obsoletesList, text); }

void Package::addProvideDependency(Dependency* d) {
    std::unique_ptr<Dependency> owned(d);
    providesList.push_back(d);
    owned.release();
}

Dependency* Package::getRequire(unsigned i) const { return entryAt(requiresList, i); }
Dependency* Package::getProvide(unsigned i) const { return entryAt(providesList, i); }
Dependency* Package::getConflict(unsigned i) const { return entryAt(conflictsList, i); }
Dependency* Package::getObsolete(unsigned i) const { return entryAt(obsoletesList, i); }

void Package::removeRequire(unsigned i) {
    if (i < requiresList.size()) requiresList.erase(requiresList.begin() + i);
}

bool Package::dependsOn(const Package* other) const {
    for (const Dependency* r : requiresList)
        for (unsigned i = 0; Dependency* resolver = r->getResolver(i); ++i)
            if (resolver->getOwner() == other) return true;
    return false;
}

Dependency* Package::getSelfProvide() const {
    if (!selfProvide)
        // A cache of the package's own: the entry names the package as its owner.
        selfProvide = const_cast<Package*>(this)->createDependency(
            (std::string(name) + " = " + getVersion()->toString()).c_str());
    return selfProvide;
}

bool Package::isKernel() const {
    DependencyLogical kernel("kernel", nullptr);
    return kernel.isSatisfiedBy(this);
}

void Package::setBuildTime(const char* text) { buildTime = parseInteger(text); }

void Package::setArch(const std::string& text) {
    arch = StringPool::intern(text.empty() ? "noarch" : text.c_str());
}

void Package::setSize(const char* text) { size = parseInteger(text ? text : ""); }

void Package::setMd5(const char* text) { md5.parse(text ? text : ""); }

const std::string& Package::getFileName() const {
    if (fileName.empty()) {
        fileName = std::string(name) + "-";
        fileName += version ? version->getEpochVersion() : std::string("(no version)");
    }
    return fileName;
}

void Package::computeFileMd5AndSize() {
    installTime = fileops::last_write_time(fileName);
    char sum[33];
    if (!md5File(fileName.c_str(), sum))
        throw error(3, 1, 1, 3) << "Unable to get MD5 checksum of " << fileName << " file.";
    md5.parse(sum);
    size = static_cast<std::int64_t>(fileops::file_size(fileName));
    if (size == 0) Log(0) << "ERROR: Can't get size for " << fileName << std::endl;
}

bool Package::checkFileMd5() const {
    char sum[33];
    if (!md5File(fileName.c_str(), sum)) return false;
    return md5.toString() == sum;
}

std::ostream& operator<<(std::ostream& out, const Package& p) {
    out << p.name;
    if (p.version) out << "-" << p.version->toString();
    if (*p.arch) out << "." << p.arch;
    return out;
}
