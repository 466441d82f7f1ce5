// Owner of one POSIX pipe between the installer and a command it runs.
#pragma once

class Pipe {
public:
    // Creates the pipe with both ends close-on-exec, so that no other child of
    // the installer inherits them. Raises `error` (4, 2, 1, 1) on failure.
    Pipe();
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    // The read end and the write end; raise `error` (3, 2, 1, 3) once closed.
    int out() const;
    int in() const;
    // Close one end; an end already closed is left alone. Raise `error`
    // (4, 2, 1, 1) when close() fails (the descriptor is gone all the same).
    void closeOut();
    void closeIn();

    // Hand one end over to another owner (a stdio stream): the pipe forgets
    // it without closing it. Raise as out() and in() do when it is closed.
    int releaseOut();
    int releaseIn();

    bool outOpen() const { return ends[0] >= 0; }
    bool inOpen() const { return ends[1] >= 0; }

private:
    void closeEnd(int index, const char* which);

    // Read end, write end; -1 once closed (0 is a valid descriptor).
    int ends[2];
};
