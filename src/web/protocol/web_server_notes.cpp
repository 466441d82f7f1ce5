/*
 * Places one WebServerNotes in anonymous shared memory, once per process, so children forked later
 * see the same flags.
 */
#include "web/protocol/web_server_notes.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "core/error.h"

WebServerNotes& webServerNotes() {
    static WebServerNotes* notes = [] {
        void* shared = ::mmap(nullptr, sizeof(WebServerNotes), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED)
            throw error(4, 2, 1, 2)
                << "Can't share memory with the web server: " << std::strerror(errno);
        // Built in place and never unmapped.
        return new (shared) WebServerNotes;
    }();
    return *notes;
}
