# The libraries the installer is built on, as Debian 12 packages them.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS regex)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)

# TinyXML is built by Debian with STL strings; every user must agree on it.
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(yb_tinyxml INTERFACE)
target_include_directories(yb_tinyxml SYSTEM INTERFACE ${TINYXML_INCLUDE_DIR})
target_link_libraries(yb_tinyxml INTERFACE ${TINYXML_LIBRARY})
target_compile_definitions(yb_tinyxml INTERFACE TIXML_USE_STL)

pkg_check_modules(RPM REQUIRED IMPORTED_TARGET rpm)

find_path(PAM_INCLUDE_DIR security/pam_appl.h REQUIRED)
find_library(PAM_LIBRARY pam REQUIRED)
add_library(yb_pam INTERFACE)
target_include_directories(yb_pam SYSTEM INTERFACE ${PAM_INCLUDE_DIR})
target_link_libraries(yb_pam INTERFACE ${PAM_LIBRARY})

find_path(CIVETWEB_INCLUDE_DIR civetweb.h REQUIRED)
find_library(CIVETWEB_LIBRARY civetweb REQUIRED)
add_library(yb_civetweb INTERFACE)
target_include_directories(yb_civetweb SYSTEM INTERFACE ${CIVETWEB_INCLUDE_DIR})
target_link_libraries(yb_civetweb INTERFACE ${CIVETWEB_LIBRARY})

if(YB_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(YB_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
