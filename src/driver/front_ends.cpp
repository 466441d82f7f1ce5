/*
 * Fills the front-end table of this layer. Batch and mirror run their modes; web gets a function
 * that raises an error naming it; console is left empty.
 */
#include "driver/front_ends.h"

#include "core/error.h"
#include "driver/batch_mode.h"
#include "driver/mirror_mode.h"

namespace driver {

namespace {

std::function<void()> notYetAvailable(const char* frontEnd) {
    return [frontEnd] {
        throw error(2, 1, 1, 1) << "The " << frontEnd
                                << " is not available in this version of the installer.";
    };
}

}  // namespace

FrontEnds builtFrontEnds() {
    FrontEnds frontEnds;
    frontEnds.batch = batch;
    frontEnds.web = notYetAvailable("web interface");
    frontEnds.mirror = mirrorRepository;
    return frontEnds;
}

}  // namespace driver
