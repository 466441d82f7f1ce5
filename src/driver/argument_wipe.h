// The proxy password given on the command line (--proxy-password) would stay
// in the process's argument area, which every user reads in a process
// listing (/proc/<pid>/cmdline), for the whole run of the installer and of
// every child forked from it (the status server, the web server). Once the
// options are read it is overwritten there.
#pragma once

// Copies the `argc` arguments of `argv` into memory of the program's own and
// points Options::programArgv (and programArgc) at the copy, which keeps the
// password: a restart of the installer still finds it there and hands it on
// in the environment. Then overwrites, in the original argument strings, the
// value of every proxy-password option (the word after "--proxy-password",
// or the text after its '=', in every abbreviation getopt_long accepts) with
// '*'. Arguments after "--" are not options and are left alone. Idempotent.
void hideProxyPasswordArgument(int argc, char** argv);
