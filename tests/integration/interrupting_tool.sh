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
#   TERM    the installer gets SIGTERM (kill, systemd) while the tool waits
#           two seconds before it does its work.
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
                # Time for the installer to notice and stop the tool it waits
                # for; a tool it does not watch goes on after it.
                sleep 2
                ;;
            esac
        fi
        ;;
    esac
fi
exec "$real" "$@"
