# Writes OUTPUT: a C++ source holding every file listed in MANIFEST (one name
# a line, relative to BASE) as a byte array, plus PROTOTYPE as
# "static/js/prototype.js".
file(STRINGS "${MANIFEST}" FILES)
set(body "")
set(table "")
set(index 0)
set(entries "")
foreach(name IN LISTS FILES)
    list(APPEND entries "${BASE}/${name}|${name}")
endforeach()
list(APPEND entries "${PROTOTYPE}|static/js/prototype.js")
foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 name)
    file(READ "${path}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND body "static const unsigned char file${index}[] = {${bytes}0};\n")
    string(APPEND table "    {\"${name}\", file${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new"
     "// Generated from the files under src/web/server; do not edit.\n"
     "#include \"web/server/embedded_files.h\"\n\n"
     "${body}\n"
     "static const EmbeddedFile files[] = {\n${table}};\n\n"
     "std::span<const EmbeddedFile> embeddedFiles() { return files; }\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
