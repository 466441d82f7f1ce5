// The printed forms of black-list reasons.
#include "solver/reason.h"

#include "packages/dependency.h"
#include "packages/package.h"

Reason::~Reason() = default;

std::ostream& ReasonUnresolved::print(std::ostream& out) const {
    return out << "dependency '" << *dependency << "' is unresolved";
}

std::ostream& ReasonClash::print(std::ostream& out) const {
    // first is the black-listed side, and second is the one that stays.
    return out << *first << " is conflicting with newly installed " << *second;
}

// Dispatches through the virtual print, so a Reason reference prints in its concrete form.
std::ostream& operator<<(std::ostream& out, const Reason& reason) { return reason.print(out); }
