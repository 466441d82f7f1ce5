// A program's whole start (argument vector and environment) laid out before
// fork(), so that the child has only to call execve.
//
// A child forked from a process with other threads gets a copy of memory in
// which another thread may have held a lock at the moment of the fork: the
// allocator's (AddressSanitizer's allocator has no fork handler), the
// environment's. Nothing in the child then ever releases it, and a malloc,
// setenv or std::vector in the child can wait forever before the program
// starts. Between fork() and exec() the child therefore calls only
// async-signal-safe functions (dup2, open, close, setpgid, prctl, execve,
// _exit), and everything else is made here, in the parent.
#pragma once

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace yb::test {

class ExecImage {
public:
    using Environment = std::vector<std::string>;

    // `argv[0]` is the program's path; `environment` entries are "NAME=value".
    ExecImage(std::vector<std::string> argv, Environment environment)
        : arguments_(std::move(argv)), environment_(std::move(environment)) {
        for (const std::string& argument : arguments_)
            argumentPointers_.push_back(const_cast<char*>(argument.c_str()));
        argumentPointers_.push_back(nullptr);
        for (const std::string& variable : environment_)
            environmentPointers_.push_back(const_cast<char*>(variable.c_str()));
        environmentPointers_.push_back(nullptr);
    }
    ExecImage(const ExecImage&) = delete;
    ExecImage& operator=(const ExecImage&) = delete;

    // This process's environment with `overrides` set (added or replaced), as
    // setenv() in the child would have made it.
    static Environment currentEnvironmentWith(const std::map<std::string, std::string>& overrides) {
        Environment environment;
        for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
            const std::string entry = *variable;
            if (!overrides.contains(entry.substr(0, entry.find('=')))) environment.push_back(entry);
        }
        for (const auto& [name, value] : overrides) environment.push_back(name + "=" + value);
        return environment;
    }

    // In the forked child: becomes the program, or ends with 127.
    [[noreturn]] void exec() const noexcept {
        ::execve(argumentPointers_[0], argumentPointers_.data(), environmentPointers_.data());
        ::_exit(127);
    }

private:
    std::vector<std::string> arguments_;
    Environment environment_;
    std::vector<char*> argumentPointers_;
    std::vector<char*> environmentPointers_;
};

}  // namespace yb::test
