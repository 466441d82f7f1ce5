#!/bin/sh
# Stands in front of a package tool (apt-get or dpkg, the real one moved to
# /usr/bin/TOOL.real) and interrupts the installer once, at the moment that
# the file /tmp/yb-interrupt names with one line "TOOL TEXT WHAT": when TOOL
# runs with an argument that holds TEXT,
#   KILL    the tool does its work, then the installer, the tool's parent and
#           the tool itself get SIGKILL (a power cut, an OOM kill);
#   HALF    as KILL, but the tool's work stops with the first archive (.deb)
#           that holds TEXT: the archives after it are left out, as when
#           dpkg is killed half-way through its list;
#   TERM    the installer gets SIGTERM (kill, systemd) before the tool does
#           its work, which waits until the installer has taken the signal
#           and acted on it: a tool that it stops ends there, one that it
#           leaves alone then goes on;
# and in the middle of the tool's work (for dpkg's unpack: after the archives
# up to the first one that holds TEXT, before the others):
#   INT     the installer's process group gets SIGINT, as from Ctrl+C in the
#           installer's terminal;
#   TERMS   the installer gets SIGTERM;
#   TERM2   the installer gets SIGTERM twice;
# after which the tool waits until the installer has said that it waits for
# the package manager (in its log), and then does the rest of its work. A
# tool that the signal reaches, or that its parent's end leaves behind, stops
# or carries on as the real one would. And:
#   DIE     the tool alone gets SIGKILL there (an OOM kill of dpkg under an
#           apt-get that goes on).
# Each interruption is recorded in /tmp/yb-interrupts-sent; a file
# /tmp/yb-interrupt.next then becomes the next moment.
tool=${0##*/}
real=/usr/bin/$tool.real

installer() {
    p=$$
    while [ "$p" -gt 1 ]; do
        if [ "$(cat /proc/"$p"/comm 2>/dev/null)" = yarrowby ]; then
            echo "$p"
            return
        fi
        p=$(cut -d' ' -f4 /proc/"$p"/stat)
    done
}

# Waits until the installer's log says that it waits for the package manager;
# gives up after a minute, so that an installer that never says it cannot hold
# the test.
awaitTheWait() {
    i=0
    while ! grep -q 'waiting for the package manager' /tmp/yarrowby3.log 2>/dev/null; do
        i=$((i + 1))
        [ "$i" -gt 600 ] && return
        sleep 0.1
    done
}

# How often the main thread of the process $1 has gone to sleep; empty once
# the process has ended.
sleeps() {
    sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' /proc/"$1"/status 2>/dev/null
}

# Waits until the installer has taken the signal just sent to it (it is no
# longer pending) and has acted on it: either its main thread waits for the
# end of a child (wait4, waitid: a tool it does not watch, which it leaves to
# go on), or that thread has gone to sleep twice since, so that between the
# two it has woken and made a whole turn of its loop, where it stops the tool
# it watches if the signal makes it. A stopped tool ends on the way. Gives up
# after a minute, so that an installer that never says cannot hold the test.
awaitTheTake() {
    i=0
    while :; do
        pending=$(sed -n 's/^\(Sig\|Shd\)Pnd:[[:space:]]*[0-9a-f]*\([0-9a-f]\{4\}\)$/\2/p' \
            /proc/"$1"/status 2>/dev/null)
        [ -n "$pending" ] || return
        term=0
        for mask in $pending; do
            term=$((term | (0x$mask & 0x4000)))
        done
        [ "$term" -eq 0 ] && break
        i=$((i + 1))
        [ "$i" -gt 600 ] && return
        sleep 0.1
    done
    slept=$(sleeps "$1")
    while now=$(sleeps "$1") && [ -n "$now" ] && [ "$now" -lt $((slept + 2)) ]; do
        case $(cut -d' ' -f1 /proc/"$1"/syscall 2>/dev/null) in
        61 | 247) return ;;
        esac
        i=$((i + 1))
        [ "$i" -gt 600 ] && return
        sleep 0.1
    done
}

if [ -e /tmp/yb-interrupt ]; then
    read -r at text what </tmp/yb-interrupt
    case " $* " in
    *"$text"*)
        if [ "$at" = "$tool" ]; then
            rm -f /tmp/yb-interrupt
            [ -e /tmp/yb-interrupt.next ] && mv /tmp/yb-interrupt.next /tmp/yb-interrupt
            echo "$tool $text $what" >>/tmp/yb-interrupts-sent
            target=$(installer)
            case $what in
            KILL)
                "$real" "$@"
                kill -KILL "$target" "$PPID"
                kill -KILL $$
                ;;
            HALF)
                seen=
                for word; do
                    shift
                    case $word in
                    *.deb) [ -n "$seen" ] && continue
                        case $word in *"$text"*) seen=1 ;; esac ;;
                    esac
                    set -- "$@" "$word"
                done
                "$real" "$@"
                kill -KILL "$target" "$PPID"
                kill -KILL $$
                ;;
            TERM)
                kill -TERM "$target"
                awaitTheTake "$target"
                ;;
            INT | TERMS | TERM2 | DIE)
                # The archives up to the first that holds TEXT go first; the
                # options and the other archives wait for the rest.
                first= rest= seen= options=
                for word; do
                    case $word in
                    *.deb)
                        if [ -n "$seen" ]; then
                            rest="$rest $word"
                        else
                            first="$first $word"
                            case $word in *"$text"*) seen=1 ;; esac
                        fi ;;
                    *) options="$options $word" ;;
                    esac
                done
                # Archive paths and options hold no blanks.
                # shellcheck disable=SC2086
                [ -n "$first" ] && "$real" $options $first
                case $what in
                INT) kill -INT -"$target" ;;
                TERMS) kill -TERM "$target" ;;
                TERM2) kill -TERM "$target"; kill -TERM "$target" ;;
                DIE) kill -KILL $$ ;;
                esac
                awaitTheWait
                # shellcheck disable=SC2086
                if [ -n "$first" ]; then
                    [ -z "$rest" ] || exec "$real" $options $rest
                    exit 0
                fi
                ;;
            esac
        fi
        ;;
    esac
fi
exec "$real" "$@"
