// The page templates, images, style sheets and scripts of the web-server
// child, compiled into the program from the files under templates/ and static/
// of this folder (and the Prototype framework from the system's copy), so that
// nothing is read from disk while serving.
#pragma once

#include <cstddef>
#include <span>
#include <string>

struct EmbeddedFile {
    const char* name;  // "templates/login.html", "static/js/prototype.js", ...
    const unsigned char* data;
    std::size_t size;
};

std::span<const EmbeddedFile> embeddedFiles();
// The file of that name, or null.
const EmbeddedFile* findEmbeddedFile(const std::string& name);
