// The mirror run mode (--mirror-os): copies the chosen builds of the chosen
// releases of a remote products source into the target directory, so that a
// later run can take that directory as its products source.
#pragma once

namespace driver {

// Raises `error` (user) "err_mirr_src" for a local products source before
// anything is written; the errors of the catalogue and of the copy pass to
// the caller.
void mirrorRepository();

}  // namespace driver
