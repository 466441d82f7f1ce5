// Why a package was black-listed by the solver: a requirement nothing usable
// provides, or a clash with a package that stays. Reasons are shared between
// black-list entries (and the black lists of trial solvers) by reference count.
#pragma once

#include <memory>
#include <ostream>

class Dependency;
class Package;

class Reason {
public:
    virtual ~Reason();
    // Writes the reason in words for the log.
    virtual std::ostream& print(std::ostream& out) const = 0;
};

class ReasonUnresolved : public Reason {
public:
    explicit ReasonUnresolved(const Dependency* dependency) : dependency(dependency) {}
    // "dependency '<dependency>' is unresolved"
    std::ostream& print(std::ostream& out) const override;

    const Dependency* dependency;  // not owned
};

class ReasonClash : public Reason {
public:
    ReasonClash(const Package* first, const Package* second) : first(first), second(second) {}
    // "<first> is conflicting with newly installed <second>"
    std::ostream& print(std::ostream& out) const override;

    const Package* first;   // the black-listed package; not owned
    const Package* second;  // the package it clashes with, which stays; not owned
};

using ReasonPtr = std::shared_ptr<Reason>;

std::ostream& operator<<(std::ostream& out, const Reason& reason);
