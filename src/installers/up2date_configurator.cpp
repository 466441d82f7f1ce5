#include "installers/up2date_configurator.h"

Up2dateConfigurator::Up2dateConfigurator(const std::string& productsSource, SourceManager* sources)
    : productsSource(productsSource), sources(sources) {}

Up2dateConfigurator::~Up2dateConfigurator() = default;
